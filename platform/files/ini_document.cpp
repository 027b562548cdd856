// The progress file's text, read line by line as SimpleIni and configparser
// would read it, and written back in a form that both read the same.
#include "platform/files/ini_document.h"

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

// The longest line the file holds, and the longest section name: earlier
// builds read lines into 200 bytes and section names into 50, so written
// lines stay within that, and longer lines read as missing.
constexpr std::size_t max_line = 198;
constexpr std::size_t max_section = 49;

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
// it, while SimpleIni strips only ASCII blanks (as the line reader below does), so both ends are cut here to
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
std::string clean(std::string_view raw) {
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

bool fits_line(std::string_view section, std::string_view key, std::string_view value) {
    return good_section(section) && good_key(key) && key.size() + 1 + value.size() <= max_line;
}

// A whole number or a real, as the game's reader takes it; nothing otherwise.
bool number(const std::string& s, double& out) {
    const char* c = s.c_str();
    char* end = nullptr;
    errno = 0;
    out = std::strtod(c, &end);
    if (end == c || errno == ERANGE || !std::isfinite(out)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

std::string index_key(std::string_view section, std::string_view key) {
    std::string k;
    k.reserve(section.size() + 1 + key.size());
    k.append(section);
    k += '\n';
    k.append(key);
    return k;
}

}  // namespace

std::string ini_document::clean_value(std::string_view raw) { return clean(raw); }

bool ini_document::fits(std::string_view section, std::string_view key, std::string_view value) {
    return fits_line(section, key, value);
}

// One physical line at a time, in one pass, so that reading costs the same
// per line however many sections and keys the file holds. A line that is too
// long, holds control bytes (NUL included) or is not UTF-8 reads as a blank
// line, so it counts as missing instead of as pieces; a section header that
// cannot be read hides the keys after it, which would otherwise land in the
// section before. A key ends at its first '=' or ':', as for configparser;
// keys before any section, comments (';', '#') and lines with no delimiter
// hold nothing; a key given twice keeps its first place and its last value.
ini_document ini_document::parse(std::string_view text) {
    ini_document doc;
    // One place per line at most, so that the index never grows while it fills.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' || c == '\r';
    doc.key_at_.reserve(std::min(lines, text.size() / 3 + 1));
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::string_view section;
    bool in_section = false;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view line = text.substr(pos, end - pos);
        // A lone CR ends a line as it does for configparser.
        const bool first = pos == 0;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        while (!line.empty() && blank(line.front())) line.remove_prefix(1);
        if (line.empty()) continue;

        const bool readable = line.size() < max_line + 2 && !has_control(line) && valid_utf8(line);
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            in_section = readable && close != std::string_view::npos && close - 1 <= max_section &&
                         good_section(line.substr(1, close - 1));
            if (in_section) section = line.substr(1, close - 1);
            continue;
        }
        if (!readable || !in_section || line.front() == ';' || line.front() == '#') continue;
        const std::size_t delim = line.find_first_of("=:");
        if (delim == std::string_view::npos || delim == 0) continue;
        std::string_view key = line.substr(0, delim), raw = line.substr(delim + 1);
        while (!key.empty() && blank(key.back())) key.remove_suffix(1);
        while (!raw.empty() && blank(raw.front())) raw.remove_prefix(1);
        while (!raw.empty() && blank(raw.back())) raw.remove_suffix(1);
        std::string val = clean(raw);
        // Only what could be written back unchanged is kept.
        if (fits_line(section, key, val)) doc.put(section, key, std::move(val));
    }
    return doc;
}

const std::string* ini_document::find(std::string_view section, std::string_view key) const {
    auto sec = section_at_.find(std::string(section));
    if (sec == section_at_.end()) return nullptr;
    auto at = key_at_.find(index_key(section, key));
    if (at == key_at_.end()) return nullptr;
    return &sections_[sec->second].second[at->second].second;
}

bool ini_document::put(std::string_view section, std::string_view key, std::string value) {
    auto [sec, new_section] = section_at_.try_emplace(std::string(section), sections_.size());
    if (new_section) sections_.emplace_back(std::string(section), entries{});
    entries& e = sections_[sec->second].second;
    auto [at, new_key] = key_at_.try_emplace(index_key(section, key), e.size());
    if (new_key) {
        e.emplace_back(std::string(key), std::move(value));
        return true;
    }
    std::string& v = e[at->second].second;
    if (v == value) return false;
    v = std::move(value);
    return true;
}

std::string ini_document::serialise() const {
    std::string out;
    for (const auto& [section, keys] : sections_) {
        if (keys.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += section;
        out += "]\n";
        for (const auto& [k, v] : keys) {
            out += k;
            out += '=';
            out += v;
            out += '\n';
        }
    }
    return out;
}

void lay_over(ini_document& on_disk, const std::vector<ini_change>& changes) {
    for (const auto& c : changes) {
        if (c.rule == eng::keep::highest) {
            const std::string* there = on_disk.find(c.section, c.key);
            double theirs = 0, mine = 0;
            if (there && number(*there, theirs) && (!number(c.value, mine) || theirs > mine)) continue;
        }
        on_disk.put(c.section, c.key, c.value);
    }
}

}  // namespace plat
