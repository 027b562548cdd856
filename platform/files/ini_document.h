// The progress file's contents in memory: sections and keys in file order (so
// that the file stays readable), found through an index, so that reading a
// file or changing a key costs the same whatever the file holds. Read by the
// rules under which SimpleIni and Python's configparser read the same values
// (a line reader of its own: SimpleIni's maps took 54 ms for a file of
// 100,000 keys, over three frames), and written back in a form both read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store_backend.h"

namespace plat {

class ini_document {
public:
    // Every line that could be written back unchanged; the rest reads as missing.
    static ini_document parse(std::string_view text);
    std::string serialise() const;

    const std::string* find(std::string_view section, std::string_view key) const;
    // Adds or changes a key; false when it already held that value.
    bool put(std::string_view section, std::string_view key, std::string value);
    std::size_t keys() const { return key_at_.size(); }
    // Every key in file order: f(section, key, value).
    template <class F>
    void each(F&& f) const {
        for (const auto& [section, keys] : sections_)
            for (const auto& [key, value] : keys) f(section, key, value);
    }

    // A value as the file holds it: on one line, control characters as
    // spaces, bytes that are not UTF-8 as '?', trimmed.
    static std::string clean_value(std::string_view raw);
    // Whether the file can hold the key and the (cleaned) value so that it
    // reads back the same.
    static bool fits(std::string_view section, std::string_view key, std::string_view value);

private:
    using entries = std::vector<std::pair<std::string, std::string>>;
    std::vector<std::pair<std::string, entries>> sections_;
    std::unordered_map<std::string, std::size_t> section_at_;
    // "section\nkey" (neither may hold a line break) to its place in its section.
    std::unordered_map<std::string, std::size_t> key_at_;
};

// A key written by this game since its last save, and how it meets the value
// that another copy of the game may have saved in the meantime.
struct ini_change {
    std::string section, key, value;
    eng::keep rule = eng::keep::newest;
};

// The changes laid over the file as it is now: a newest change takes its
// place; a highest change only when the file holds no higher number there.
// Every other key stays as the file has it.
void lay_over(ini_document& on_disk, const std::vector<ini_change>& changes);

}  // namespace plat
