// Shared by the catalogue's data files; not part of the levels interface.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "levels/bloc.h"

namespace marelle::bloc_data {

// The data files write every block as it looks on screen: its last row at the
// top, row 1 (met first) at the bottom. This turns such a picture into rows in
// playing order.
inline std::vector<std::string> from_screen(std::initializer_list<const char*> top_first) {
    std::vector<std::string> rows(top_first.begin(), top_first.end());
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void add_first_steps(bloc_table& t);  // 0, 1..49
void add_long_boxes(bloc_table& t);   // 50..70
void add_taps_and_slides(bloc_table& t);  // 71..109
void add_paths(bloc_table& t);        // 110..135
void add_dense_and_reverse(bloc_table& t);  // 136..180
void add_easy_and_stars(bloc_table& t);     // 200..241

}  // namespace marelle::bloc_data
