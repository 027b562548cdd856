#include "platform/web/kept_store.h"

#include "platform/web/page.h"

namespace plat::web {

bool kept_store::close() {
    bool ok = file_.close();
    // Only a close after writes changes the file; the copy follows it then.
    if (dirty_) ok = keep_file(key_, path_) && ok;
    dirty_ = false;
    return ok;
}

}  // namespace plat::web
