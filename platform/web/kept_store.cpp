#include "platform/web/kept_store.h"

#include "platform/web/page.h"

namespace plat::web {

bool kept_store::close() {
    bool ok = ini_file_store::close();
    // Only a close after writes changes the file; the copy follows it then.
    if (wrote_) ok = keep_file(key_, path()) && ok;
    wrote_ = false;
    return ok;
}

}  // namespace plat::web
