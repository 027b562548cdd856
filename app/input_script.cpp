#include "app/input_script.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace marelle::app {

static std::optional<std::string> parse_list(const nlohmann::json& j, const char* name, bool lift, touch_set& out) {
    const auto& t = j[name];
    if (!t.is_array()) return std::string("\"") + name + "\" must be a list";
    for (const auto& item : t) {
        if (!item.is_array() || item.size() != 3 || !item[0].is_number_integer() || !item[1].is_number() ||
            !item[2].is_number())
            return std::string("each ") + (lift ? "lift" : "touch") + " must be [finger, x, y]";
        int f = item[0].get<int>();
        if (f < 0 || f > 3) return "fingers are 0 to 3";
        out.push_back({f, item[1].get<double>(), item[2].get<double>(), lift});
    }
    return std::nullopt;
}

static std::optional<std::string> parse_touches(const nlohmann::json& j, touch_set& out) {
    out.clear();
    if (!j.contains("touch")) return "missing \"touch\"";
    if (j.contains("lift"))
        if (auto err = parse_list(j, "lift", true, out)) return err;
    return parse_list(j, "touch", false, out);
}

static std::optional<std::string> parse_line(const nlohmann::json& j, script_line& out) {
    out = {};
    if (j.contains("focus")) {
        if (!j["focus"].is_boolean()) return "\"focus\" must be true or false";
        out.focus.push_back(j["focus"].get<bool>());
        if (!j.contains("touch")) return std::nullopt;
    }
    touch_set t;
    if (auto err = parse_touches(j, t)) return err;
    out.touch = std::move(t);
    return std::nullopt;
}

std::optional<std::string> parse_input_line(const std::string& line, script_line& out) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    return parse_line(j, out);
}

std::optional<std::string> parse_touch_line(const std::string& line, touch_set& out) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    return parse_touches(j, out);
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
    std::ifstream in(path);
    if (!in) return "cannot read the input script " + path;
    std::string line;
    long lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto where = path + ":" + std::to_string(lineno) + ": ";
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return where + "not a JSON object";
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long>() < 0)
            return where + "\"frame\" must be a whole number from 0";
        script_line l;
        if (auto err = parse_line(j, l)) return where + *err;
        script_line& at = out.at_frame[j["frame"].get<long>()];
        // Lines of one frame add up: the last touches, every focus change.
        if (l.touch) at.touch = std::move(l.touch);
        at.focus.insert(at.focus.end(), l.focus.begin(), l.focus.end());
    }
    return std::nullopt;
}

}  // namespace marelle::app
