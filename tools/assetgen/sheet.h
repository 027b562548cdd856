#pragma once
#include <string>
#include <vector>

namespace ag {
// Every sprite whose name starts with one of `prefixes` (all when empty), frame by
// frame on the schoolyard ground, labelled, for reviewing the art.
bool write_sheet(const std::string& path, const std::vector<std::string>& prefixes, int max_width = 2400);
}
