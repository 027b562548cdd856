/*
 * Builds the block table once, on first use, and answers lookups from it; readers go through
 * bloc(), which runs the fill before handing out the table.
 */
#include "levels/bloc.h"

#include <mutex>

#include "levels/bloc_data.h"

namespace marelle {

namespace {

bloc_table& storage() {
    static bloc_table table;
    return table;
}

}  // namespace

void ini_blocs() {
    static std::once_flag filled;
    std::call_once(filled, [] {
        bloc_table& t = storage();
        bloc_data::add_first_steps(t);
        bloc_data::add_long_boxes(t);
        bloc_data::add_taps_and_slides(t);
        bloc_data::add_paths(t);
        bloc_data::add_dense_and_reverse(t);
        bloc_data::add_easy_and_stars(t);
    });
}

const bloc_table& bloc() {
    ini_blocs();
    return storage();
}

bool bloc_defined(int number) { return bloc().count(number) != 0; }

int bloc_length(int number) {
    const auto& t = bloc();
    auto it = t.find(number);
    return it == t.end() ? 0 : static_cast<int>(it->second.size());
}

const std::string& bloc_row(int number, int row) {
    // Row 1 is index 0. Both at calls throw std::out_of_range for an unknown block or row; row 0
    // turns into a huge index and throws too.
    return bloc().at(number).at(static_cast<std::size_t>(row - 1));
}

}  // namespace marelle
