#include "app/input_script.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace marelle::app {

static std::optional<std::string> parse_touches(const nlohmann::json& j, touch_set& out) {
    out.clear();
    if (!j.contains("touch")) return "missing \"touch\"";
    const auto& t = j["touch"];
    if (!t.is_array()) return "\"touch\" must be a list";
    for (const auto& item : t) {
        if (!item.is_array() || item.size() != 3 || !item[0].is_number_integer() || !item[1].is_number() ||
            !item[2].is_number())
            return "each touch must be [finger, x, y]";
        int f = item[0].get<int>();
        if (f < 0 || f > 3) return "fingers are 0 to 3";
        out.push_back({f, item[1].get<double>(), item[2].get<double>()});
    }
    return std::nullopt;
}

std::optional<std::string> parse_touch_line(const std::string& line, touch_set& out) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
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
        touch_set t;
        if (auto err = parse_touches(j, t)) return where + *err;
        out.at_frame[j["frame"].get<long>()] = std::move(t);
    }
    return std::nullopt;
}

}  // namespace marelle::app
