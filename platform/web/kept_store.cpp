#include "platform/web/kept_store.h"

#include "platform/web/page.h"

namespace plat::web {

bool kept_store::close() {
    // Only a close after a change saves the file; the copy follows it then.
    const bool changed = dirty();
    bool ok = ini_file_store::close();
    if (changed) ok = keep_file(key_, path()) && ok;
    return ok;
}

}  // namespace plat::web
