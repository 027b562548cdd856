// The progress file: an INI document opened, read and written key by key,
// then closed, which is when a changed document is saved (at once, or handed
// to a writer that puts it on disk in the order of the saves).
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace eng {

// How a written value meets one that another copy of the game saved to the
// same file since this one last saved: the newest write wins (settings), or
// the higher number stays (stars, best scores, the open chapter: progress
// that only rises).
enum class keep { newest, highest };

class store_backend {
public:
    virtual ~store_backend() = default;
    virtual void open() = 0;
    virtual std::optional<std::string> read(const std::string& section, const std::string& key) = 0;
    virtual void write(const std::string& section, const std::string& key, const std::string& value,
                       keep rule = keep::newest) = 0;
    // Returns false when the document could not be saved.
    virtual bool close() = 0;

    // The file, for messages.
    virtual std::string where() const { return {}; }
    // Why the last close failed, or why the file could not be read.
    virtual std::string fault() const { return {}; }
    // True once the file was found but could not be read: the session then
    // plays on defaults and never writes over it.
    virtual bool unreadable() const { return false; }
    // A backend whose close() hands the save to a writer of its own, off the
    // frame: how the saves that finished since the last call came out (false
    // when the newest of them failed, fault() saying why), nothing when none
    // finished. Asked once a frame, so cheap when nothing happened.
    virtual std::optional<bool> finished_saves() { return std::nullopt; }
    // Returns once every save handed off so far is on disk or has failed.
    virtual void wait() {}
    // Takes in what another copy of the game saved since this one read the
    // file (each key as the writes' rules say, this copy's unsaved writes
    // kept); true when a value read now may differ from before.
    virtual bool refresh() { return false; }
    // Small whole files kept beside the progress file (the replays), named by
    // the game, never by what a file holds: a folder and a file name of lower
    // case letters, digits and '_' with one extension. Each save replaces the
    // file atomically, as the progress file is replaced. A platform that keeps
    // no such files refuses them.
    // False when the save failed at once; file_fault() then says which file
    // and why.
    virtual bool save_file(const std::string& name, const std::string& contents) { return false; }
    // How the saves of such files came out since the last call (false when
    // one failed, file_fault() saying which and why), nothing when none
    // finished. Asked after each save_file and once a frame.
    virtual std::optional<bool> finished_file_saves() { return std::nullopt; }
    // The file whose save failed last, and why.
    virtual std::string file_where() const { return {}; }
    virtual std::string file_fault() const { return {}; }
    virtual std::optional<std::string> load_file(const std::string& name) { return std::nullopt; }

    // The progress moved to another computer or browser. export_copy writes
    // a copy of the whole document where the player can take it (a file on a
    // desktop, a download in a page) and says where; nothing when it could
    // not (fault() says why). ask_import asks the player for a file where
    // that takes a dialog (a page's upload); import_source then gives that
    // file once it is there, read by the same reader as the progress file
    // (nothing yet, or no such file: import_where() says where it is looked for).
    virtual std::optional<std::string> export_copy() { return std::nullopt; }
    virtual void ask_import() {}
    virtual std::unique_ptr<store_backend> import_source() { return nullptr; }
    virtual std::string import_where() const { return {}; }
};

}  // namespace eng
