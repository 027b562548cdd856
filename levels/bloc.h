// The block catalogue: every track of the game is a list of these numbered
// stretches of rows, played one after another.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace marelle {

// Block number -> its row texts, row 1 (the row the player meets first) at index 0.
using bloc_table = std::map<int, std::vector<std::string>>;

// The whole catalogue. Constant once filled; filled on first use if ini_blocs
// has not run yet.
const bloc_table& bloc();

// Fills the catalogue. Calling it again changes nothing.
void ini_blocs();

bool bloc_defined(int number);

// The block's highest row number; 0 for a number the catalogue does not define.
int bloc_length(int number);

// Row `row` of the block, counted from 1. The block must be defined and the
// row within 1..bloc_length(number).
const std::string& bloc_row(int number, int row);

}  // namespace marelle
