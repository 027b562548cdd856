/*
 * Moves the progress file between the page's file system and the browser's localStorage, and hands
 * downloads, uploads and page events to JavaScript. The functions at the end are thin wrappers
 * that pass C strings, or a buffer to fill, to the EM_JS bodies. Restoring, keeping and taking in
 * a copy share Module.marelleKept, which holds for each key the text this page last read or wrote,
 * so that a stored text that differs from it shows as new. An upload ends some time after it was
 * asked for, so it reports through the flag Module.marelleUploaded, which upload_ready() polls.
 */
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
    (Module.marelleKept = Module.marelleKept || {})[UTF8ToString(key)] = text;
});

// What this page last restored or kept, beside what the storage holds now.
EM_JS(int, js_take_stored_copy, (const char* key, const char* path), {
    var k = UTF8ToString(key), text = null;
    try {
        // A key this page has neither restored nor kept has no entry in marelleKept, so any text
        // stored under it counts as new below.
        text = window.localStorage.getItem(k);
    } catch (e) {
        return 0;
    }
    var kept = Module.marelleKept || {};
    if (text === null || text === kept[k]) return 0;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    FS.writeFile(UTF8ToString(path), bytes);
    (Module.marelleKept = kept)[k] = text;
    return 1;
});

// Empty when kept, else the browser's own words for why not (the game says
// them once, as it says any failed save).
EM_JS(void, js_keep_file, (const char* key, const char* path, char* why_out, int cap), {
    var why = "";
    try {
        var bytes = FS.readFile(UTF8ToString(path));
        var parts = [];
        // Each byte becomes one argument of fromCharCode, and engines limit how many arguments a
        // call may have, hence the slices: 20000 bytes go as 8192, 8192 and 3616.
        for (var i = 0; i < bytes.length; i += 8192)
            parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
        var text = parts.join("");
        // setItem throws when the storage is full, which skips the next line: marelleKept then
        // still holds the last text that was really stored or restored.
        window.localStorage.setItem(UTF8ToString(key), text);
        (Module.marelleKept = Module.marelleKept || {})[UTF8ToString(key)] = text;
        if (Module.marelleProgressSaved) Module.marelleProgressSaved(text);
    } catch (e) {
        why = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
        // An empty reason means success to the caller, so a failure without name or message needs
        // words of its own.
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

// Size of the buffers JavaScript writes into; stringToUTF8 counts the closing zero in it, so
// longer text is cut to at most 1023 bytes.
constexpr int text_cap = 1024;

EM_JS(void, js_download_file, (const char* name, const char* data, int size, char* why_out, int cap), {
    var why = "";
    try {
        // slice copies the bytes out of the program's memory, so the blob stays whole after the
        // C++ string is gone.
        var blob = new Blob([HEAPU8.slice(data, data + size)], { type: "text/plain" });
        var a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = UTF8ToString(name);
        document.body.appendChild(a);
        a.click();
        // The browser may fetch the blob only after click() has returned, so its address is
        // revoked a second later.
        setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    } catch (e) {
        why = String(e && e.message ? e.message : e);
    }
    stringToUTF8(why, why_out, cap);
});

// The file is read whole and written as it is: the progress file's own
// reader judges it. A file too large to be one is written empty, so that it
// is refused as a file with no progress in it.
EM_JS(void, js_ask_upload, (const char* path, int max_bytes), {
    var target = UTF8ToString(path);
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".ini,text/plain";
    input.style.display = "none";
    input.addEventListener("change", function () {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        if (file.size > max_bytes) {
            FS.writeFile(target, new Uint8Array(0));
            Module.marelleUploaded = true;
            return;
        }
        // The read ends after this handler has returned; the flag goes up only once the file is
        // written, so that upload_ready() does not announce it too early.
        file.arrayBuffer().then(function (buf) {
            FS.writeFile(target, new Uint8Array(buf));
            Module.marelleUploaded = true;
        });
    });
    document.body.appendChild(input);
    input.click();
});

EM_JS(int, js_upload_ready, (), {
    if (!Module.marelleUploaded) return 0;
    Module.marelleUploaded = false;
    return 1;
});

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
    // The error code keeps a failure here from throwing; a folder that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    js_restore_file(key.c_str(), path.c_str());
}

std::string keep_file(const std::string& key, const std::string& path) {
    char why[text_cap] = {};
    js_keep_file(key.c_str(), path.c_str(), why, text_cap);
    return why;
}
std::string download_file(const std::string& name, const std::string& contents) {
    char why[text_cap] = {};
    js_download_file(name.c_str(), contents.data(), static_cast<int>(contents.size()), why, text_cap);
    return why;
}
void ask_upload(const std::string& path, int max_bytes) { js_ask_upload(path.c_str(), max_bytes); }
bool upload_ready() { return js_upload_ready() != 0; }

std::string storage_key() {
    char key[text_cap] = {};
    js_storage_key(key, text_cap);
    return key;
}
int address_flags_length() { return js_address_flags_length(); }

bool take_stored_copy(const std::string& key, const std::string& path) {
    return js_take_stored_copy(key.c_str(), path.c_str()) != 0;
}

void show_error(const std::string& message) { js_show_error(message.c_str()); }
void first_frame_shown() { js_first_frame_shown(); }
void game_ended() { js_game_ended(); }
void watch_page() { js_watch_page(); }

}  // namespace plat::web
