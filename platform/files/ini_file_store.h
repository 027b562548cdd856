// The progress file on disk: plain INI read once at open, changed in memory,
// and replaced atomically at close when anything changed (a temporary file in
// the same folder, flushed and synced, renamed over the old one, the folder
// synced), so that a crash leaves the old file or the new one, never a broken one.
// A write that leaves a value as it was changes nothing. Given a file_writer,
// the replace is done by its thread: close() hands it the whole document and
// returns at once, the document stays in memory as the newest truth, and
// finished_saves() tells later how the replaces came out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store_backend.h"
#include "platform/files/file_writer.h"

namespace plat {

class ini_file_store : public eng::store_backend {
public:
    explicit ini_file_store(std::string path, file_writer* writer = nullptr)
        : path_(std::move(path)), writer_(writer) {}
    void open() override;
    std::optional<std::string> read(const std::string& section, const std::string& key) override;
    void write(const std::string& section, const std::string& key, const std::string& value) override;
    // A save that fails keeps the document, changes included: the next open
    // goes on from it instead of the disk, and the next close tries again.
    // A file that exists but cannot be read is never written by this store.
    bool close() override;
    std::string where() const override { return path_; }
    std::string fault() const override { return fault_; }
    bool unreadable() const override { return unreadable_; }
    std::optional<bool> finished_saves() override;
    void wait() override;
    // Files in the folder of the progress file, e.g. "replays/last.jsonl".
    bool save_file(const std::string& name, const std::string& contents) override;
    std::optional<std::string> load_file(const std::string& name) override;

    const std::string& path() const { return path_; }
    // The folder where the game keeps its progress when none is given:
    // $XDG_DATA_HOME/marelle, else $HOME/.local/share/marelle, else ".".
    static std::string default_data_dir();

protected:
    // Changes that the next close saves.
    bool dirty() const { return dirty_; }

private:
    bool save();
    std::string file_path(const std::string& name) const;

    std::string path_;
    // Sections and keys in file order, so that the file stays readable.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> doc_;
    bool dirty_ = false, open_ = false;
    // A write that could not be kept (a name the file cannot hold, a line too
    // long to read back) makes close() report the loss.
    bool refused_ = false;
    // Changes that a failed save could not write yet.
    bool pending_ = false;
    bool unreadable_ = false;
    std::string fault_;
    file_writer* writer_ = nullptr;
    // With a writer, the document read at the first open is kept and changed
    // in memory from then on: the disk may not hold the last save yet.
    bool kept_ = false;
    // The writer's last replace of this file failed.
    bool behind_failed_ = false;
    // The writer's replaces already looked at: all of them, and this file's.
    std::uint64_t seen_done_ = 0, seen_mine_ = 0;
};

// The largest file kept beside the progress file that is read back.
constexpr std::size_t max_kept_file = 16u << 20;

// Replaces the file at path with contents atomically: a temporary file in the
// same folder (made when missing), flushed and synced, renamed over the old
// one, the folder synced. False when any step failed; then `fault`, when
// given, says which step and why.
bool replace_file(const std::string& path, const std::string& contents, std::string* fault = nullptr);
// Reads a whole regular file of at most limit bytes; false otherwise (missing,
// a folder, a FIFO, too large, unreadable).
bool read_whole_file(const std::string& path, std::string& out, std::size_t limit);

}  // namespace plat
