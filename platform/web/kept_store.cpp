#include "platform/web/kept_store.h"

#include <chrono>

#include "platform/web/page.h"

namespace plat::web {

namespace {

double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ini_document kept_store::file_document() const {
    std::string text;
    if (!read_whole_file(path(), text, max_kept_file)) text.clear();
    return ini_document::parse(text);
}

std::optional<ini_document> kept_store::take_in(bool& laid_again) {
    laid_again = false;
    if (!take_stored_copy(key_, path())) return std::nullopt;
    replaced_elsewhere();
    ini_document stored = file_document();
    if (auto again = keeps_.stale_in(stored, now_ms()); !again.empty()) {
        ini_document mended = stored;
        lay_over(mended, again);
        laid_again = replace_file(path(), mended.serialise());
    }
    return stored;
}

void kept_store::keep(const ini_document& before) {
    copy_fault_ = keep_file(key_, path());
    if (copy_fault_.empty()) keeps_.kept(before, file_document(), now_ms());
}

bool kept_store::close() {
    // Only a close after a change saves the file; the copy follows it then.
    const bool changed = dirty();
    std::optional<ini_document> before;
    if (changed) {
        bool laid_again = false;
        before = take_in(laid_again);
        if (!before) before = file_document();
    }
    bool ok = ini_file_store::close();
    if (changed && ok) {
        keep(*before);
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
    bool laid_again = false;
    const std::optional<ini_document> stored = take_in(laid_again);
    const bool took = ini_file_store::refresh();
    // The other tab's copy lacked what this one kept: kept again at once, as
    // a save would, so that the storage has both tabs' keys.
    if (laid_again) keep(*stored);
    return took;
}

}  // namespace plat::web
