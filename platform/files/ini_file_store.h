// The progress file on disk: plain INI read once at the first open, changed in
// memory, and replaced atomically at close when anything changed (a temporary
// file in the same folder, flushed and synced, renamed over the old one, the
// folder synced), so that a crash leaves the old file or the new one, never a
// broken one. Two copies of the game may share the file: a save lays the keys
// written since the last save over the file as it is then, each by its rule
// (the newest write wins, or the higher number stays), so that neither wipes
// what the other saved; the file is read again only when another has replaced
// it. A close that changes nothing touches no file. Given a file_writer, the
// replace is done by its thread: close() hands it the changes and returns at
// once, and finished_saves() tells later how the replaces came out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store_backend.h"
#include "platform/files/file_writer.h"
#include "platform/files/ini_document.h"

namespace plat {

// One version of a file on disk: a replace makes a new inode.
struct file_stamp {
    bool exists = false;
    unsigned long long dev = 0, ino = 0;
    long long size = 0, mtime_s = 0, mtime_ns = 0;
    bool operator==(const file_stamp&) const = default;
};

class ini_file_store : public eng::store_backend {
public:
    explicit ini_file_store(std::string path, file_writer* writer = nullptr)
        : path_(std::move(path)), writer_(writer) {}
    void open() override;
    std::optional<std::string> read(const std::string& section, const std::string& key) override;
    void write(const std::string& section, const std::string& key, const std::string& value,
               eng::keep rule = eng::keep::newest) override;
    // A save that fails keeps the document, changes included: the next open
    // goes on from it instead of the disk, and the next close tries again.
    // A file that exists but cannot be read is never written by this store.
    bool close() override;
    std::string where() const override { return path_; }
    std::string fault() const override { return fault_; }
    bool unreadable() const override { return unreadable_; }
    std::optional<bool> finished_saves() override;
    void wait() override;
    bool refresh() override;
    // Files in the folder of the progress file, e.g. "replays/last.jsonl".
    bool save_file(const std::string& name, const std::string& contents) override;
    std::optional<std::string> load_file(const std::string& name) override;
    std::optional<bool> finished_file_saves() override;
    std::string file_where() const override { return file_where_; }
    std::string file_fault() const override { return file_fault_; }

    // A copy of the document at the export path (made when given), the path
    // said; the file found there is what an import reads.
    std::optional<std::string> export_copy() override;
    std::unique_ptr<eng::store_backend> import_source() override;
    std::string import_where() const override { return export_path_; }
    void set_export_path(std::string p) { export_path_ = std::move(p); }

    const std::string& path() const { return path_; }
    // Where a player's copy goes when none is given: $HOME/marelle-progress.ini,
    // else beside the progress file.
    static std::string default_export_path(const std::string& progress_path);
    // The folder where the game keeps its progress when none is given:
    // $XDG_DATA_HOME/marelle, else $HOME/.local/share/marelle, else ".".
    static std::string default_data_dir();

protected:
    // Writes that the next close saves.
    bool dirty() const { return !changes_.empty(); }
    // The whole document as the file holds it (opening it when closed);
    // nothing when the file cannot be read.
    std::optional<std::string> document_text();
    // Where the player's copy goes, and the fault when it fails.
    void set_fault(std::string f) { fault_ = std::move(f); }
    // The file was replaced by someone whose version this store cannot tell
    // apart from its own (the page's copy brought back from the browser's
    // storage): the next save or refresh reads it again.
    void replaced_elsewhere() { stamp_ = {true, ~0ull, ~0ull, -1, -1, -1}; }

private:
    bool save();
    std::string file_path(const std::string& name) const;
    std::vector<ini_change> unsaved() const;

    std::string path_;
    std::string export_path_ = default_export_path(path_);
    ini_document doc_;
    // The keys written since the last save that took, each with the number
    // of its latest write.
    struct pending {
        ini_change change;
        std::uint64_t seq = 0;
    };
    std::vector<pending> changes_;
    std::uint64_t seq_ = 0;
    // The file as this copy last read or replaced it.
    file_stamp stamp_;
    bool loaded_ = false, open_ = false;
    // The document holds a value the file does not (as this copy knows it).
    bool dirty_ = false;
    // Writes not yet handed to the writer.
    bool unsubmitted_ = false;
    // A write that could not be kept (a name the file cannot hold, a line too
    // long to read back) makes close() report the loss.
    bool refused_ = false;
    bool unreadable_ = false;
    std::string fault_;
    file_writer* writer_ = nullptr;
    // The writer's last replace of this file failed.
    bool behind_failed_ = false;
    // The writer's replaces already looked at: all of them, and this file's.
    std::uint64_t seen_done_ = 0, seen_mine_ = 0;
    // The kept files handed to the writer, and how many of each were looked at.
    std::vector<std::pair<std::string, std::uint64_t>> kept_files_;
    std::uint64_t seen_files_done_ = 0;
    std::string file_where_, file_fault_;
    // How the last save of a kept file went, saved in the frame.
    std::optional<bool> saved_now_;
};

// The largest file kept beside the progress file that is read back.
constexpr std::size_t max_kept_file = 16u << 20;

// Replaces the file at path with contents atomically: a temporary file in the
// same folder (made when missing), locked, flushed and synced, renamed over
// the old one, the folder synced. False when any step failed; then `fault`,
// when given, says which step and why; `written` is the new file's version.
bool replace_file(const std::string& path, const std::string& contents, std::string* fault = nullptr,
                  file_stamp* written = nullptr);
// Removes the temporaries ("NAME.tmp.PID") that a save killed before its
// rename left in dir: only plain files, only those no save holds locked (a
// live one may be about to rename its own); with `of`, only those of that
// file. Returns how many went. Each replace clears those of its own file.
int clear_leftover_temps(const std::string& dir, const std::string& of = {});
// Reads a whole regular file of at most limit bytes; false otherwise (missing,
// a folder, a FIFO, too large, unreadable).
bool read_whole_file(const std::string& path, std::string& out, std::size_t limit);

}  // namespace plat
