#include "platform/web/kept_store.h"

#include "platform/web/page.h"

namespace plat::web {

bool kept_store::close() {
    // Only a close after a change saves the file; the copy follows it then.
    const bool changed = dirty();
    if (changed && take_stored_copy(key_, path())) replaced_elsewhere();
    bool ok = ini_file_store::close();
    if (changed && ok) {
        copy_fault_ = keep_file(key_, path());
        ok = copy_fault_.empty();
    } else if (!ok) {
        copy_fault_.clear();
    }
    return ok;
}

namespace {
constexpr const char* upload_path = "/marelle/import.ini";
constexpr const char* download_name = "marelle-progress.ini";
// Larger than any progress file the game writes by far; a larger upload is no
// progress file.
constexpr int max_upload = 1 << 20;
}  // namespace

std::optional<std::string> kept_store::export_copy() {
    auto text = document_text();
    if (!text) {
        set_fault("the progress cannot be read");
        return std::nullopt;
    }
    const std::string why = download_file(download_name, *text);
    if (!why.empty()) {
        set_fault(why);
        return std::nullopt;
    }
    return std::string(download_name);
}

void kept_store::ask_import() { ask_upload(upload_path, max_upload); }

std::unique_ptr<eng::store_backend> kept_store::import_source() {
    if (!upload_ready()) return nullptr;
    return std::make_unique<ini_file_store>(upload_path);
}

bool kept_store::refresh() {
    if (take_stored_copy(key_, path())) replaced_elsewhere();
    return ini_file_store::refresh();
}

}  // namespace plat::web
