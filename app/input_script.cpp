/*
 * Turns JSON lines into the touches, held keys and focus changes of each frame. A script is
 * opened, cut into bounded lines, parsed line by line and merged into a map by frame; a single
 * interactive line goes through the same per-line parsing without a frame number. The parsers
 * return nothing on success and a message on failure, and may leave their output partly filled
 * when they fail, so a caller must drop it then.
 */
#include "app/input_script.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/keys.h"

namespace marelle::app {

// Appends to `out` without clearing it, so lifts and touches can share one set. The caller checks
// that `name` is present first: `[]` on a const JSON object does not check for a missing key.
static std::optional<std::string> parse_list(const nlohmann::json& j, const char* name, bool lift, touch_set& out) {
    const auto& t = j[name];
    if (!t.is_array()) return std::string("\"") + name + "\" must be a list";
    for (const auto& item : t) {
        if (!item.is_array() || item.size() != 3 || !item[0].is_number_integer() || !item[1].is_number() ||
            !item[2].is_number())
            return std::string("each ") + (lift ? "lift" : "touch") + " must be [finger, x, y]";
        // Checked at full width before narrowing: cast straight to int, 4294967296 would typically
        // become finger 0.
        const long long f = item[0].get<long long>();
        if (f < 0 || f > 3) return "fingers are 0 to 3";
        const double x = item[1].get<double>(), y = item[2].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) return "positions must be finite numbers";
        out.push_back({static_cast<int>(f), x, y, lift});
    }
    return std::nullopt;
}

// An empty "touch" list is valid and gives an empty set, every finger up; a missing one is an
// error.
static std::optional<std::string> parse_touches(const nlohmann::json& j, touch_set& out) {
    out.clear();
    if (!j.contains("touch")) return "missing \"touch\"";
    // Lifts go in first, so they stand ahead of the touches in the set.
    if (j.contains("lift"))
        if (auto err = parse_list(j, "lift", true, out)) return err;
    return parse_list(j, "touch", false, out);
}

// The most keys one line may hold.
constexpr std::size_t max_keys = 64;

static std::optional<std::string> parse_keys(const nlohmann::json& j, std::vector<int>& out) {
    const auto& k = j["keys"];
    if (!k.is_array()) return "\"keys\" must be a list";
    if (k.size() > max_keys) return "at most " + std::to_string(max_keys) + " keys";
    for (const auto& item : k) {
        if (!item.is_string()) return "each key must be a key's name, such as \"S\" or \"Space\"";
        const auto code = eng::key_from_name(item.get_ref<const std::string&>());
        if (!code) return "no key is named " + item.dump(-1, ' ', true);
        out.push_back(*code);
    }
    return std::nullopt;
}

static std::optional<std::string> parse_line(const nlohmann::json& j, script_line& out) {
    out = {};
    // An empty list still sets `out.keys`, releasing every key, while an absent one leaves it
    // unset and the keys as they are.
    if (j.contains("keys")) {
        std::vector<int> k;
        if (auto err = parse_keys(j, k)) return err;
        out.keys = std::move(k);
    }
    if (j.contains("focus")) {
        if (!j["focus"].is_boolean()) return "\"focus\" must be true or false";
        out.focus.push_back(j["focus"].get<bool>());
    }
    // Keys or focus can stand alone; a line with neither goes on and is refused for its missing
    // "touch".
    if ((out.keys || !out.focus.empty()) && !j.contains("touch")) return std::nullopt;
    touch_set t;
    if (auto err = parse_touches(j, t)) return err;
    out.touch = std::move(t);
    return std::nullopt;
}

std::optional<std::string> parse_input_line(const std::string& line, script_line& out) {
    // With exceptions off, malformed text comes back as a discarded value.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    return parse_line(j, out);
}

std::optional<std::string> parse_touch_line(const std::string& line, touch_set& out) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    return parse_touches(j, out);
}

// Takes bytes from the stream buffer one at a time, so an endless line never grows past the limit
// in memory. A blank line returns true with `line` empty.
bool read_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    std::streambuf* sb = in.rdbuf();
    for (;;) {
        const int c = sb ? sb->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly sets no stream state, so the end is marked by hand. A
            // last line without a newline still counts.
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        // Tested after the newline, so a line of exactly the limit passes. The rest of a refused
        // line stays unread, so the caller must stop.
        if (line.size() == max_line_bytes) {
            too_long = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
}

std::optional<std::string> parse_script_line(const std::string& line, long& frame, touch_set& out) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long>() < 0)
        return "\"frame\" must be a whole number from 0";
    frame = j["frame"].get<long>();
    return parse_touches(j, out);
}

std::optional<std::string> load_input_script(const std::string& path, input_script& out) {
    struct stat st {};
    // A folder may open without an error and then give no bytes, so it is caught beforehand. A
    // failed stat falls through to the open.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "the input script " + path + " is a folder";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the input script " + path;
    return parse_input_script(in, path, out);
}

std::optional<std::string> parse_input_script(std::istream& in, const std::string& path, input_script& out) {
    std::string line;
    long lineno = 0;
    bool too_long = false;
    while (read_line(in, line, too_long)) {
        ++lineno;
        // Blank lines are skipped after being counted, so messages keep the file's own numbering.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto where = path + ":" + std::to_string(lineno) + ": ";
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return where + "not a JSON object";
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long>() < 0)
            return where + "\"frame\" must be a whole number from 0";
        script_line l;
        if (auto err = parse_line(j, l)) return where + *err;
        // Creates the frame's entry or finds the earlier one, so frames may come in any order.
        script_line& at = out.at_frame[j["frame"].get<long>()];
        // Lines of one frame add up: the last touches, every focus change.
        if (l.touch) at.touch = std::move(l.touch);
        // A later list replaces the earlier one whole: ["S"] then ["Space"] for one frame holds
        // only Space.
        if (l.keys) at.keys = std::move(l.keys);
        at.focus.insert(at.focus.end(), l.focus.begin(), l.focus.end());
    }
    if (too_long)
        return path + ":" + std::to_string(lineno + 1) + ": a line longer than " + std::to_string(max_line_bytes) +
               " bytes";
    if (in.bad()) return "cannot read the input script " + path;
    return std::nullopt;
}

}  // namespace marelle::app
