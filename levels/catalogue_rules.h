// The rules that the rows of the catalogue keep, as a checker that names every
// broken one. The catalogue's own test runs it on the real blocks and tracks;
// block designers run it on anything new before it goes into the catalogue.
//
// Rules of every row:
//  - at most seven characters, all from the row alphabet; "U" only in lane 1;
//  - a continuation row ("U" in lane 1) holds no box, only decor;
//  - any other row holds one to three counted boxes (the two-star pair counts two);
//  - the cloud "N" and the star rows "P", "Q" stand in lane 4 (with "Q" lanes 3
//    and 5 stay empty, they hold its two boxes);
//  - sideways boxes stand where their far cell still falls on the track
//    ("D" 1,3,4,5; "E" 1,3; "F" 1; "G" 3,4,5,7; "H" 5,7; "I" 7);
//  - paths lean up to two lanes, so "A", "J" stand in lanes 3..7 and "B", "K" in 1..5;
//  - the candy "9" never stands alone in its row;
//  - a multi-tap step holds only multi-tap boxes of one tap count.
// Rules of a run of rows (a block, or a whole track):
//  - a row of path boxes is followed by exactly the continuation rows its paths
//    cover: three for "A"/"B", two for "J"/"K";
//  - a reverse long box "R" stands directly above one to three continuation rows;
//  - a box never reaches past the end of its rows (in a block: of its block);
//  - fingers: boxes whose rows overlap in time (a held long box and the steps
//    played while it is held, the two cells of a reverse box) keep two lanes
//    (160 units) between them, measured over every lane a path's course or a
//    sideways box's cells may cover; paths of one letter in one step move in
//    parallel and only need two lanes between their origins;
//  - at most four boxes are held or pressed at any row;
//  - the step right after a straight long box or a reverse box ("2", "3", "4",
//    "R") is not pressed in that box's lane, so a finger never lands where it
//    has just lifted.
#pragma once
#include <string>
#include <vector>

#include "levels/bloc.h"

namespace marelle {

// A continuation row: lane 1 holds "U"; it takes no row number of its own.
bool is_continuation(const std::string& row);

// Boxes the step of this row needs: every box letter one, the two-star pair
// "Q" two, the candy and decor none.
int counted_boxes(const std::string& row);

// One readable line per broken rule; empty when every rule holds.
std::vector<std::string> check_block(int number, const std::vector<std::string>& rows);

// Every block that holds at least one box: the bare blocks are spare ground
// that no level plays. The cloud and the stars must stay in their own blocks
// 0, 240 and 241.
std::vector<std::string> check_catalogue(const bloc_table& table);

// A whole track as played, block seams included. On a track the cloud stands
// only in the last row, and a four-row long box is always followed by its
// three continuation rows.
std::vector<std::string> check_track(const std::string& name, const std::vector<std::string>& rows);

}  // namespace marelle
