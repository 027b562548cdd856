#include "platform/web/kept_store.h"

#include "platform/web/page.h"

namespace plat::web {

bool kept_store::close() {
    // Only a close after a change saves the file; the copy follows it then.
    const bool changed = dirty();
    bool ok = ini_file_store::close();
    if (changed && ok) {
        copy_fault_ = keep_file(key_, path());
        ok = copy_fault_.empty();
    } else if (!ok) {
        copy_fault_.clear();
    }
    return ok;
}

}  // namespace plat::web
