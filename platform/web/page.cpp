#include "platform/web/page.h"

#include <emscripten.h>

#include <filesystem>

namespace plat::web {

namespace {

// The stored copy is a string of one character per byte (0 to 255), so that
// every byte of the file comes back as it was.
EM_JS(void, js_restore_file, (const char* key, const char* path), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        console.warn("marelle: no browser storage, progress is not kept: " + e);
    }
    if (text === null) return;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    FS.writeFile(UTF8ToString(path), bytes);
});

// Empty when kept, else the browser's own words for why not (the game says
// them once, as it says any failed save).
EM_JS(void, js_keep_file, (const char* key, const char* path, char* why_out, int cap), {
    var why = "";
    try {
        var bytes = FS.readFile(UTF8ToString(path));
        var parts = [];
        for (var i = 0; i < bytes.length; i += 8192)
            parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
        window.localStorage.setItem(UTF8ToString(key), parts.join(""));
    } catch (e) {
        why = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
        if (!why) why = "the browser's storage refused it";
    }
    stringToUTF8(why, why_out, cap);
});

EM_JS(void, js_storage_key, (char* out, int cap), {
    stringToUTF8(Module.marelleStorageKey || "marelle.ini", out, cap);
});

EM_JS(int, js_address_flags_length, (), {
    return Module.marelleArgsLength || 0;
});

constexpr int text_cap = 1024;

EM_JS(void, js_show_error, (const char* message), {
    if (Module.marelleShowError) Module.marelleShowError(UTF8ToString(message));
});

EM_JS(void, js_first_frame_shown, (), {
    Module.marelleFirstFrameMs = performance.now();
    if (Module.marelleFirstFrame) Module.marelleFirstFrame();
});

EM_JS(void, js_game_ended, (), {
    if (Module.marelleEnded) Module.marelleEnded();
});

EM_JS(void, js_watch_page, (), {
    if (Module.marelleWatchPage) Module.marelleWatchPage();
});

}  // namespace

void restore_file(const std::string& key, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    js_restore_file(key.c_str(), path.c_str());
}

std::string keep_file(const std::string& key, const std::string& path) {
    char why[text_cap] = {};
    js_keep_file(key.c_str(), path.c_str(), why, text_cap);
    return why;
}
std::string storage_key() {
    char key[text_cap] = {};
    js_storage_key(key, text_cap);
    return key;
}
int address_flags_length() { return js_address_flags_length(); }

void show_error(const std::string& message) { js_show_error(message.c_str()); }
void first_frame_shown() { js_first_frame_shown(); }
void game_ended() { js_game_ended(); }
void watch_page() { js_watch_page(); }

}  // namespace plat::web
