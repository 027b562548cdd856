#include "levels/bloc.h"

#include <stdexcept>

#include "levels/bloc_data.h"

namespace marelle {

namespace {

bloc_table& storage() {
    static bloc_table table;
    return table;
}

// Each block's rows by its number, for the look-ups a run makes row after row.
std::vector<const std::vector<std::string>*>& by_number() {
    static std::vector<const std::vector<std::string>*> rows;
    return rows;
}

const std::vector<std::string>* rows_of(int number) {
    ini_blocs();
    const auto& v = by_number();
    return number >= 0 && static_cast<std::size_t>(number) < v.size() ? v[static_cast<std::size_t>(number)] : nullptr;
}

}  // namespace

void ini_blocs() {
    // Filled once, by whichever thread asks first; after that a look-up only
    // reads the guard (a run asks row after row).
    static const bool filled = [] {
        bloc_table& t = storage();
        bloc_data::add_first_steps(t);
        bloc_data::add_long_boxes(t);
        bloc_data::add_taps_and_slides(t);
        bloc_data::add_paths(t);
        bloc_data::add_dense_and_reverse(t);
        bloc_data::add_easy_and_stars(t);
        auto& v = by_number();
        v.assign(static_cast<std::size_t>(t.rbegin()->first) + 1, nullptr);
        for (const auto& [number, rows] : t)
            if (number >= 0) v[static_cast<std::size_t>(number)] = &rows;
        return true;
    }();
    (void)filled;
}

const bloc_table& bloc() {
    ini_blocs();
    return storage();
}

bool bloc_defined(int number) { return rows_of(number) != nullptr; }

int bloc_length(int number) {
    const auto* rows = rows_of(number);
    return rows ? static_cast<int>(rows->size()) : 0;
}

const std::string& bloc_row(int number, int row) {
    const auto* rows = rows_of(number);
    if (!rows) throw std::out_of_range("no block " + std::to_string(number));
    return rows->at(static_cast<std::size_t>(row - 1));
}

}  // namespace marelle
