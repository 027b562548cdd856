// The progress file on disk: marelle.ini parsed with SimpleIni, kept in memory in
// file order, and replaced through a synced temporary file when it changed.
#include "platform/files/ini_file_store.h"

#include "engine/store.h"

#include <dirent.h>
#include <fcntl.h>
// The file is UTF-8 and checked here, so SimpleIni needs no converter.
#define SI_NO_CONVERSION
// Debian's header keeps its template bodies behind this; this is the one user.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace plat {

namespace {

// The longest line the file holds, and the longest section name: earlier
// builds read lines into 200 bytes and section names into 50, so written
// lines stay within that, and longer lines read as missing.
constexpr std::size_t max_line = 198;
constexpr std::size_t max_section = 49;
// A real progress file is about a kilobyte; anything past this is not ours.
constexpr std::size_t max_file = 1u << 20;

// Decodes the UTF-8 sequence at s[i]; returns its length, or 0 when invalid
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_at(std::string_view s, std::size_t i, char32_t* cp = nullptr) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    std::size_t n;
    char32_t v, min;
    if (c < 0x80) {
        if (cp) *cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2, v = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, v = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, v = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        v = (v << 6) | (b(k) & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    if (cp) *cp = v;
    return n;
}

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8_at(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool has_control(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
    return false;
}

// What Python's str.strip() removes: configparser strips keys and values with
// it, while SimpleIni strips only ASCII blanks, so both ends are cut here to
// make the two readers agree.
bool py_space(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Expects valid UTF-8.
std::string_view trim(std::string_view s) {
    std::size_t begin = s.size(), end = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        std::size_t n = utf8_at(s, i, &cp);
        if (n == 0) n = 1;
        if (!py_space(cp)) {
            if (begin == s.size()) begin = i;
            end = i + n;
        }
        i += n;
    }
    return begin < end ? s.substr(begin, end - begin) : std::string_view{};
}

// A value has to stay on its one line: line breaks and other control
// characters become spaces and bytes that are not UTF-8 become '?', so a
// value can never start a line of its own, and the file stays text.
std::string clean_value(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t n = utf8_at(raw, i);
        if (n == 0) {
            out += '?';
            ++i;
        } else if (n == 1 && static_cast<unsigned char>(raw[i]) < 0x20 && raw[i] != '\t') {
            out += ' ';
            ++i;
        } else {
            out.append(raw, i, n);
            i += n;
        }
    }
    return std::string(trim(out));
}

// Section names that SimpleIni and configparser read back the same: neither
// blank nor trimmed at either end.
bool good_section(std::string_view s) {
    return !s.empty() && s.size() <= max_section && s.find(']') == std::string_view::npos && !has_control(s) &&
           valid_utf8(s) && trim(s) == s;
}

// Keys that both SimpleIni and configparser read back as the same key.
bool good_key(std::string_view k) {
    if (k.empty() || has_control(k) || !valid_utf8(k) || trim(k) != k) return false;
    if (k.find_first_of("=:") != std::string_view::npos) return false;
    return k.front() != '[' && k.front() != ';' && k.front() != '#';
}

bool fits(std::string_view section, std::string_view key, std::string_view value) {
    return good_section(section) && good_key(key) && key.size() + 1 + value.size() <= max_line;
}

using section_entries = std::vector<std::pair<std::string, std::string>>;
using document = std::vector<std::pair<std::string, section_entries>>;

// False when the key already held that value.
bool put(document& doc, std::string_view section, std::string_view key, std::string value) {
    auto sec = doc.begin();
    while (sec != doc.end() && sec->first != section) ++sec;
    if (sec == doc.end()) {
        doc.emplace_back(std::string(section), section_entries{});
        sec = doc.end() - 1;
    }
    for (auto& [k, v] : sec->second)
        if (k == key) {
            if (v == value) return false;
            v = std::move(value);
            return true;
        }
    sec->second.emplace_back(std::string(key), std::move(value));
    return true;
}

// One physical line at a time, vetted before SimpleIni sees it: a line that
// is too long, holds control bytes (NUL included) or is not UTF-8 reads as a
// blank line, so it counts as missing instead of as pieces; a section header
// that cannot be read hides the keys after it, which would otherwise land in
// the section before. The vetted lines are what SimpleIni parses.
std::string vetted_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool lost_section = false;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view line = text.substr(pos, end - pos);
        // A lone CR ends a line as it does for configparser.
        const bool first = pos == 0;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);

        const bool readable = line.size() < max_line + 2 && !has_control(line) && valid_utf8(line);
        if (!line.empty() && line.front() == '[') {
            std::size_t close = line.find(']');
            lost_section = !readable || close == std::string_view::npos || close - 1 > max_section ||
                           !good_section(line.substr(1, close - 1));
            if (!lost_section) out.append(line);
        } else if (readable && !lost_section) {
            // Like configparser, a key ends at its first '=' or ':'; SimpleIni
            // knows only '=', so a leading ':' becomes one.
            std::size_t delim = line.find_first_of("=:");
            out.append(line);
            if (delim != std::string_view::npos && line.front() != ';' && line.front() != '#')
                out[out.size() - line.size() + delim] = '=';
        }
        out += '\n';
    }
    return out;
}

enum class read_result { read, absent, unreadable };

// The whole file. Absent when nothing is there, or something that is no
// regular file (a FIFO, a folder) and so holds no progress; unreadable when a
// file is there but cannot be opened or read, with the reason. Opened without
// blocking, so a FIFO in its place cannot stall the game.
read_result read_file(const std::string& path, std::string& out, std::string& reason) {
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
    out.clear();
    char chunk[8192];
    bool ok = true, cut = false;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            reason = std::strerror(errno);
        }
        if (n <= 0) break;
        if (out.size() + static_cast<std::size_t>(n) > max_file) {
            out.append(chunk, max_file - out.size());
            cut = true;
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A line cut by the size limit would read as a shorter value.
    if (cut) out.resize(out.find_last_of("\r\n") == std::string::npos ? 0 : out.find_last_of("\r\n"));
    return ok ? read_result::read : read_result::unreadable;
}

std::string serialise(const document& doc) {
    std::string out;
    for (const auto& [section, entries] : doc) {
        if (entries.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += section;
        out += "]\n";
        for (const auto& [k, v] : entries) {
            out += k;
            out += '=';
            out += v;
            out += '\n';
        }
    }
    return out;
}

bool write_all(int fd, const std::string& text) {
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Temporaries left by a game killed mid-save; only those whose process is
// gone, since a live one may be about to rename its own.
void remove_stale_temps(const std::string& dir, const std::string& prefix) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        std::string_view digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        pid_t pid = static_cast<pid_t>(std::atol(std::string(digits).c_str()));
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == -1 && errno == ESRCH) ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

}  // namespace

bool replace_file(const std::string& path, const std::string& contents, std::string* fault) {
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

    const std::string prefix = target.filename().string() + ".tmp.";
    const std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed("cannot create " + tmp, errno);
    errno = 0;
    if (!write_all(fd, contents)) {
        const int err = errno ? errno : EIO;
        ::unlink(tmp.c_str());
        return failed("cannot write " + tmp, err);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failed("cannot put " + tmp + " in its place", err);
    }
    // The new file is in place, but until the folder is synced the rename
    // itself may not survive a power cut, so a failure here still says false.
    if (!sync_dir(dir)) return failed("cannot sync the folder " + dir, errno);
    remove_stale_temps(dir, prefix);
    return true;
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
    // Unsaved changes go on from memory: the disk holds less than they do.
    if (pending_ || kept_) return;
    doc_.clear();
    dirty_ = false;
    // Once found unreadable, the file is not read again: what a later read
    // would give could be written over the part that failed.
    if (unreadable_) return;
    std::string text, reason;
    const read_result got = read_file(path_, text, reason);
    if (got == read_result::unreadable) {
        unreadable_ = true;
        fault_ = reason;
        return;
    }
    kept_ = writer_ != nullptr;
    if (got == read_result::absent) return;
    // Case-sensitive names, no quotes, multi-line values or repeated keys:
    // a value is the rest of its line, and a key written twice keeps its
    // place and its last value.
    CSimpleIniCaseA ini(/*utf8*/ false, /*multikey*/ false, /*multiline*/ false);
    if (ini.LoadData(vetted_text(text)) < 0) return;
    CSimpleIniCaseA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniCaseA::Entry::LoadOrder());
    for (const auto& sec : sections) {
        // Keys before any section have no section in configparser, which
        // refuses such a file: they are dropped rather than written back.
        if (!*sec.pItem) continue;
        CSimpleIniCaseA::TNamesDepend keys;
        ini.GetAllKeys(sec.pItem, keys);
        keys.sort(CSimpleIniCaseA::Entry::LoadOrder());
        for (const auto& k : keys) {
            const char* raw = ini.GetValue(sec.pItem, k.pItem);
            if (!raw) continue;
            std::string val = clean_value(raw);
            // Only what could be written back unchanged is kept.
            if (fits(sec.pItem, k.pItem, val)) put(doc_, sec.pItem, k.pItem, std::move(val));
        }
    }
}

std::optional<std::string> ini_file_store::read(const std::string& section, const std::string& key) {
    if (!open_) open();
    for (const auto& [s, entries] : doc_) {
        if (s != section) continue;
        for (const auto& [k, v] : entries)
            if (k == key) return v;
    }
    return std::nullopt;
}

void ini_file_store::write(const std::string& section, const std::string& key, const std::string& value) {
    // Saving without having read the file first would drop every other key.
    if (!open_) open();
    std::string v = clean_value(value);
    if (!fits(section, key, v)) {
        refused_ = true;
        return;
    }
    if (put(doc_, section, key, std::move(v))) dirty_ = true;
}

bool ini_file_store::close() {
    open_ = false;
    if (unreadable_) {
        doc_.clear();
        dirty_ = refused_ = false;
        return false;
    }
    bool ok = !refused_;
    if (refused_) fault_ = "a key or value the file cannot hold";
    if (writer_) {
        if (dirty_) writer_->submit(path_, serialise(doc_));
        dirty_ = false;
        // Until a replace of the writer succeeds again, the file is failing.
        ok = ok && !behind_failed_;
    } else if (dirty_) {
        pending_ = !save();
        ok = ok && !pending_;
    }
    if (!pending_ && !kept_) {
        doc_.clear();
        dirty_ = false;
    }
    refused_ = false;
    return ok;
}

bool ini_file_store::save() { return replace_file(path_, serialise(doc_), &fault_); }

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
    if (!o.ok) {
        fault_ = std::move(o.fault);
        // The document in memory holds every change: the next close tries again.
        dirty_ = true;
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
    if (!writer_) return replace_file(file_path(name), contents);
    writer_->submit(file_path(name), contents);
    return true;
}

std::optional<std::string> ini_file_store::load_file(const std::string& name) {
    if (!eng::store::valid_file_name(name)) return std::nullopt;
    if (writer_)
        if (auto newer = writer_->unwritten(file_path(name))) return newer;
    std::string text;
    if (!read_whole_file(file_path(name), text, max_kept_file)) return std::nullopt;
    return text;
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
