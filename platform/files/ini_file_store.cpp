// The progress file on disk: marelle.ini read once into an ini_document, and
// replaced through a synced temporary file when it changed, laid over the
// file as it is then.
#include "platform/files/ini_file_store.h"

#include "engine/store.h"
#include "platform/files/folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace plat {

namespace {

// A real progress file is about a kilobyte (64 keys); anything past this is
// not one this game wrote. Bounded so that the start-up load of any file the
// reader takes stays well within a frame (bench/store_bench).
constexpr std::size_t max_file = 64u << 10;

enum class read_result { read, absent, unreadable };

file_stamp stamp_of(const struct stat& st) {
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// The whole file. Absent when nothing is there, or something that is no
// regular file (a FIFO, a folder) and so holds no progress; unreadable when a
// file is there but cannot be opened or read, or is larger than any progress
// file, with the reason. Opened without blocking, so a FIFO in its place
// cannot stall the game. `stamp` is the version read.
read_result read_file(const std::string& path, std::string& out, std::string& reason, file_stamp& stamp) {
    stamp = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return read_result::absent;
        reason = std::strerror(errno);
        return read_result::unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return read_result::unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return read_result::absent;
    }
    stamp = stamp_of(st);
    out.clear();
    char chunk[8192];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            reason = std::strerror(errno);
        }
        if (n <= 0) break;
        // Cut, the file would lose what lies past the cut at the next save.
        if (out.size() + static_cast<std::size_t>(n) > max_file) {
            ok = false;
            reason = "larger than 64 KiB, more than a progress file holds";
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok ? read_result::read : read_result::unreadable;
}

file_stamp stamp_at(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return stamp_of(st);
}

bool sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool write_synced(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// The file as it is now with the changes laid over it: false when it cannot
// be read (it is then left alone), `unchanged` when they change nothing.
bool lay_over_file(const std::string& path, const std::vector<ini_change>& changes, std::string& out, bool& unchanged,
                   std::string* fault, ini_document* doc = nullptr, file_stamp* stamp = nullptr) {
    std::string text, reason;
    file_stamp read_stamp;
    const read_result got = read_file(path, text, reason, read_stamp);
    if (got == read_result::unreadable) {
        if (fault) *fault = "cannot read the file to save over it: " + reason;
        return false;
    }
    if (got == read_result::absent) text.clear();
    ini_document d = ini_document::parse(text);
    lay_over(d, changes);
    out = d.serialise();
    unchanged = got == read_result::read && out == text;
    if (doc) *doc = std::move(d);
    if (stamp) *stamp = read_stamp;
    return true;
}

}  // namespace

bool replace_file(const std::string& path, const std::string& contents, std::string* fault, file_stamp* written) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    auto failed = [&](const std::string& step, int err) {
        if (fault) *fault = step + ": " + std::strerror(err);
        return false;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return failed("cannot make the folder " + dir, ec.value());

    const std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed("cannot create " + tmp, errno);
    // Held until the temporary has its place, so that the start-up of
    // another copy of the game knows that it is not a leftover.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    errno = 0;
    if (!write_synced(fd, contents)) {
        const int err = errno ? errno : EIO;
        ::unlink(tmp.c_str());
        ::close(fd);
        return failed("cannot write " + tmp, err);
    }
    struct stat st {};
    if (written) *written = ::fstat(fd, &st) == 0 ? stamp_of(st) : file_stamp{};
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        ::close(fd);
        return failed("cannot put " + tmp + " in its place", err);
    }
    ::close(fd);
    // The new file is in place, but until the folder is synced the rename
    // itself may not survive a power cut, so a failure here still says false.
    if (!sync_dir(dir)) return failed("cannot sync the folder " + dir, errno);
    clear_leftover_temps(dir, target.filename().string());
    return true;
}

int clear_leftover_temps(const std::string& dir, const std::string& of) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int cleared = 0;
    while (dirent* e = ::readdir(d)) {
        // Only the temporaries this game makes: "NAME.tmp.PID".
        std::string_view name = e->d_name;
        const std::size_t at = name.rfind(".tmp.");
        if (at == std::string_view::npos || at == 0 || (!of.empty() && name.substr(0, at) != of)) continue;
        std::string_view digits = name.substr(at + 5);
        if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        // Never through a link, never anything but a plain file.
        const int fd = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, there {};
        // A save under way holds its lock until the rename: a lock taken is
        // one nobody holds, whoever has that process number now.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(::dirfd(d), e->d_name, &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_ino == held.st_ino &&
            there.st_dev == held.st_dev && ::unlinkat(::dirfd(d), e->d_name, 0) == 0)
            ++cleared;
        ::close(fd);
    }
    ::closedir(d);
    return cleared;
}

bool read_whole_file(const std::string& path, std::string& out, std::size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        return false;
    }
    out.clear();
    char chunk[8192];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            ok = false;
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

void ini_file_store::open() {
    refused_ = false;
    open_ = true;
    // Read once: from then on the document in memory is the truth, and a save
    // lays its changes over the file as another copy may have left it.
    if (loaded_ || unreadable_) return;
    std::string text, reason;
    const read_result got = read_file(path_, text, reason, stamp_);
    if (got == read_result::unreadable) {
        // Never read again: what a later read would give could be written
        // over the part that failed.
        unreadable_ = true;
        fault_ = reason;
        return;
    }
    loaded_ = true;
    if (got == read_result::read) doc_ = ini_document::parse(text);
}

std::optional<std::string> ini_file_store::read(const std::string& section, const std::string& key) {
    if (!open_) open();
    if (const std::string* v = doc_.find(section, key)) return *v;
    return std::nullopt;
}

void ini_file_store::write(const std::string& section, const std::string& key, const std::string& value,
                           eng::keep rule) {
    // Saving without having read the file first would drop every other key.
    if (!open_) open();
    std::string v = ini_document::clean_value(value);
    if (!ini_document::fits(section, key, v)) {
        refused_ = true;
        return;
    }
    if (doc_.put(section, key, v)) dirty_ = true;
    // Kept even when the value is as it was here: another copy may have saved
    // another one, and this write is newer.
    unsubmitted_ = true;
    for (auto& c : changes_)
        if (c.change.section == section && c.change.key == key) {
            c.change.value = std::move(v);
            c.change.rule = rule;
            c.seq = ++seq_;
            return;
        }
    changes_.push_back({{section, key, std::move(v), rule}, ++seq_});
}

std::vector<ini_change> ini_file_store::unsaved() const {
    std::vector<ini_change> out;
    out.reserve(changes_.size());
    for (const auto& c : changes_) out.push_back(c.change);
    return out;
}

bool ini_file_store::close() {
    open_ = false;
    if (unreadable_) {
        changes_.clear();
        dirty_ = refused_ = unsubmitted_ = false;
        return false;
    }
    bool ok = !refused_;
    if (refused_) fault_ = "a key or value the file cannot hold";
    refused_ = false;
    if (writer_) {
        if (unsubmitted_ && !changes_.empty()) {
            // Worked out on the writer's thread, in the order of the saves,
            // from the file as it is then.
            writer_->submit_made(
                path_,
                [path = path_, changes = unsaved()](std::string& out, bool& unchanged, std::string* fault) {
                    return lay_over_file(path, changes, out, unchanged, fault);
                },
                seq_);
        }
        unsubmitted_ = dirty_ = false;
        // Until a replace of the writer succeeds again, the file is failing.
        return ok && !behind_failed_;
    }
    if (!changes_.empty()) ok = save() && ok;
    return ok;
}

bool ini_file_store::save() {
    // From the look at the file to its replacement, another copy waits.
    const folder_lock turn(path_);
    const file_stamp now = stamp_at(path_);
    if (now == stamp_) {
        // The file is as this copy last read or wrote it: no need to read it.
        if (dirty_ && !replace_file(path_, doc_.serialise(), &fault_, &stamp_)) return false;
    } else {
        std::string text;
        bool unchanged = false;
        ini_document merged;
        file_stamp read_stamp;
        if (!lay_over_file(path_, unsaved(), text, unchanged, &fault_, &merged, &read_stamp)) return false;
        doc_ = std::move(merged);
        if (unchanged) stamp_ = read_stamp;
        else if (!replace_file(path_, text, &fault_, &stamp_)) return false;
    }
    changes_.clear();
    dirty_ = unsubmitted_ = false;
    return true;
}

bool ini_file_store::refresh() {
    if (unreadable_ || !loaded_ || stamp_at(path_) == stamp_) return false;
    std::string text, reason;
    file_stamp read_stamp;
    if (read_file(path_, text, reason, read_stamp) != read_result::read) return false;
    ini_document d = ini_document::parse(text);
    // What this copy has not saved yet stays its own.
    lay_over(d, unsaved());
    doc_ = std::move(d);
    stamp_ = read_stamp;
    return true;
}

std::optional<bool> ini_file_store::finished_saves() {
    if (!writer_) return std::nullopt;
    // Counted before this file's outcome is read: a replace done in between
    // shows in the count, and is looked at the next time.
    const std::uint64_t done = writer_->done();
    if (done == seen_done_) return std::nullopt;
    seen_done_ = done;
    file_writer::outcome o = writer_->last_outcome(path_);
    if (o.done == seen_mine_) return std::nullopt;
    seen_mine_ = o.done;
    behind_failed_ = !o.ok;
    if (o.ok) {
        // On disk now: what was saved up to that replace is no longer laid
        // over the next one, so that a newer save of another copy stays.
        std::erase_if(changes_, [&](const pending& c) { return c.seq <= o.tag; });
    } else {
        fault_ = std::move(o.fault);
        // Every change since the last replace that took is saved again at the next close.
        unsubmitted_ = true;
    }
    return o.ok;
}

void ini_file_store::wait() {
    if (writer_) writer_->wait();
}

std::string ini_file_store::file_path(const std::string& name) const {
    const std::filesystem::path target(path_);
    return ((target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")) / name).string();
}

bool ini_file_store::save_file(const std::string& name, const std::string& contents) {
    if (!eng::store::valid_file_name(name)) return false;
    const std::string path = file_path(name);
    if (!writer_) {
        saved_now_ = replace_file(path, contents, &file_fault_);
        if (!*saved_now_) file_where_ = path;
        return *saved_now_;
    }
    if (std::none_of(kept_files_.begin(), kept_files_.end(), [&](const auto& f) { return f.first == path; }))
        kept_files_.emplace_back(path, 0);
    writer_->submit(path, contents);
    return true;
}

std::optional<bool> ini_file_store::finished_file_saves() {
    if (!writer_) return std::exchange(saved_now_, std::nullopt);
    if (kept_files_.empty()) return std::nullopt;
    const std::uint64_t done = writer_->done();
    if (done == seen_files_done_) return std::nullopt;
    seen_files_done_ = done;
    std::optional<bool> out;
    for (auto& [path, seen] : kept_files_) {
        file_writer::outcome o = writer_->last_outcome(path);
        if (o.done == seen) continue;
        seen = o.done;
        if (!o.ok) {
            file_where_ = path;
            file_fault_ = std::move(o.fault);
            out = false;
        } else if (!out) {
            out = true;
        }
    }
    return out;
}

std::optional<std::string> ini_file_store::load_file(const std::string& name) {
    if (!eng::store::valid_file_name(name)) return std::nullopt;
    if (writer_)
        if (auto newer = writer_->unwritten(file_path(name))) return newer;
    std::string text;
    if (!read_whole_file(file_path(name), text, max_kept_file)) return std::nullopt;
    return text;
}

std::optional<std::string> ini_file_store::document_text() {
    const bool was_open = open_;
    if (!was_open) open();
    std::optional<std::string> text;
    if (!unreadable_) text = doc_.serialise();
    // Nothing changed: closing again saves nothing.
    if (!was_open) close();
    return text;
}

std::optional<std::string> ini_file_store::export_copy() {
    auto text = document_text();
    if (!text) {
        fault_ = "the progress file cannot be read";
        return std::nullopt;
    }
    if (!replace_file(export_path_, *text, &fault_)) return std::nullopt;
    return export_path_;
}

std::unique_ptr<eng::store_backend> ini_file_store::import_source() {
    struct stat st {};
    if (::stat(export_path_.c_str(), &st) != 0) return nullptr;
    return std::make_unique<ini_file_store>(export_path_);
}

std::string ini_file_store::default_export_path(const std::string& progress_path) {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        std::string h = home;
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        return h + "/marelle-progress.ini";
    }
    const auto slash = progress_path.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : progress_path.substr(0, slash)) + "/marelle-progress.ini";
}

std::string ini_file_store::default_data_dir() {
    auto strip = [](std::string s) {
        while (!s.empty() && s.back() == '/') s.pop_back();
        return s;
    };
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rule says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return strip(xdg) + "/marelle";
    const char* home = std::getenv("HOME");
    if (home && *home) return strip(home) + "/.local/share/marelle";
    return ".";
}

}  // namespace plat
