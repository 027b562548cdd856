// Reading a line of the game's trace: the text of one of its fields.
#pragma once

#include <string>

namespace marelle::test {

// The value of `"name":"..."` in a trace line; empty when the line has no such field.
inline std::string trace_field(const std::string& line, const std::string& name) {
    const std::string tag = "\"" + name + "\":\"";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + tag.size();
    return line.substr(from, line.find('"', from) - from);
}

}  // namespace marelle::test
