// The web page around the game: the browser's storage, the page's own
// messages, and its life cycle (hidden, shown). Emscripten only.
#pragma once
#include <string>

namespace plat::web {

// Writes the copy kept under key in the browser's storage (localStorage) to
// path in the page's file system, creating its folder; nothing when there is
// no copy or no storage. The bytes are the file's own, garbled or not: the
// progress file's reader judges them as it would on a desktop.
void restore_file(const std::string& key, const std::string& path);
// Copies the file at path into the browser's storage under key, at once and
// synchronously, so that a tab closed right after still has it. Empty when
// kept; else why not, in the browser's own words (no storage, storage full).
std::string keep_file(const std::string& key, const std::string& path);
// The key of the page's progress in the browser's storage: "marelle.ini" for a
// page at a site's root, "marelle.ini@/its/folder/" elsewhere, so that two
// copies of the game on one site (a game portal) keep their progress apart.
std::string storage_key();
// How long the address's ?args= is, in characters, before it is split.
int address_flags_length();

// The player's copy of the progress: offered as a download under this name.
// Empty when offered; else why not.
std::string download_file(const std::string& name, const std::string& contents);
// Opens the browser's file dialog; the chosen file (at most max_bytes, else
// an empty one) is written to path in the page's file system, and
// upload_ready() is true once, when it is there.
void ask_upload(const std::string& path, int max_bytes);
bool upload_ready();
// Writes the copy kept under key to path when it is not the one this page
// last restored or kept (another tab kept a newer one); true when it did.
bool take_stored_copy(const std::string& key, const std::string& path);

// Says on the page that the game cannot run, and why.
void show_error(const std::string& message);
// The first frame is on the screen: the page drops its loading bar.
void first_frame_shown();
// The game has ended (its quit screen): the page waits for a touch, a click
// or a key to load itself again.
void game_ended();
// Starts telling the game when the page is hidden or shown again
// (marelle_page_visibility) and when another tab keeps its progress
// (marelle_progress_kept), and unlocking its sound on the first touch.
void watch_page();

}  // namespace plat::web
