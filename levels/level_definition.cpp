/*
 * Holds the tracks as literal data and measures them. Each definition fills vit_start, vit_max,
 * acc_vit and ordre_blocs in that order, so reordering the struct's speed fields would silently
 * shift the numbers. chal picks a challenge track by number, while lvl_child draws its blocks
 * afresh. ini_timeline and count_steps take a finished order and look its blocks up by number, one
 * counting every row, the other only steps.
 */
#include "levels/level_definition.h"

#include <stdexcept>
#include <string>

#include "levels/bloc.h"
#include "levels/catalogue_rules.h"

namespace marelle {

// Challenge levels. Every order starts gently, grants the first star about a
// third of the way in, the second star near two thirds, and ends with the cloud.
level_definition chal_1() { return {3, 7, 0.006, {1, 5, 240, 36, 37, 241, 15, 39, 0}}; }
// A block may come up several times: 33 is played three times here, and ini_timeline and
// count_steps count it each time.
level_definition chal_2() { return {3.5, 7, 0.0065, {33, 33, 24, 33, 23, 240, 36, 215, 7, 241, 27, 36, 34, 0}}; }
// check_block lets "P" stand only in block 240, "Q" only in 241 and the cloud only in 0.
// check_track wants the cloud in the last row, so 0 must stay at the end of an order.
level_definition chal_3() {
    return {4, 7.5, 0.003, {38, 63, 38, 63, 3, 207, 66, 240, 215, 76, 76, 241, 37, 63, 37, 63, 0}};
}
level_definition chal_4() { return {4, 7, 0.002, {37, 39, 76, 132, 38, 240, 76, 27, 66, 241, 3, 85, 0}}; }
level_definition chal_5() {
    return {5, 8, 0.003, {2, 25, 24, 1, 4, 240, 5, 28, 15, 23, 13, 13, 241, 13, 5, 2, 0}};
}
level_definition chal_6() {
    return {4.5, 6, 0.005, {37, 37, 47, 33, 48, 33, 73, 240, 28, 44, 72, 241, 60, 89, 1, 0}};
}
level_definition chal_7() { return {7, 11, 0.01, {5, 33, 33, 36, 240, 40, 204, 215, 241, 206, 209, 211, 0}}; }
level_definition chal_8() {
    return {7, 9, 0.003, {207, 61, 9, 60, 62, 13, 240, 26, 50, 58, 241, 30, 30, 23, 50, 0}};
}
level_definition chal_9() {
    return {7, 10, 0.0025, {9, 26, 15, 36, 36, 35, 13, 240, 5, 7, 1, 39, 27, 27, 25, 25, 241, 33, 32, 3, 50, 26, 0}};
}
level_definition chal_10() {
    return {6, 8, 0.003, {75, 63, 33, 6, 29, 66, 240, 89, 89, 84, 16, 88, 241, 72, 78, 0}};
}
level_definition chal_11() {
    return {6, 10, 0.003, {1, 135, 74, 129, 240, 58, 122, 241, 124, 120, 120, 37, 0}};
}
level_definition chal_12() {
    return {7, 10, 0.003, {7, 29, 24, 24, 33, 43, 23, 36, 37, 240, 215, 29, 26, 50, 104, 241, 7, 39, 30, 28, 34, 0}};
}
level_definition chal_13() {
    return {5, 8, 0.003, {33, 11, 102, 61, 240, 90, 62, 93, 241, 43, 43, 104, 58, 0}};
}
level_definition chal_14() {
    return {6, 8.5, 0.003, {30, 30, 30, 105, 33, 11, 55, 240, 16, 57, 95, 96, 97, 241, 60, 40, 30, 30, 52, 0}};
}
level_definition chal_15() {
    return {7, 9, 0.0025, {15, 7, 24, 41, 5, 42, 2, 44, 13, 240, 43, 5, 49, 3, 9, 241, 44, 44, 44, 15, 16, 95, 3, 0}};
}
level_definition chal_16() {
    return {7, 9, 0.0025, {143, 136, 146, 18, 142, 9, 240, 140, 145, 17, 241, 3, 17, 147, 112, 0}};
}
level_definition chal_17() {
    return {4.5, 9.5, 0.006, {38, 180, 38, 179, 38, 180, 115, 132, 64, 240, 116, 86, 123, 241, 121, 125, 0}};
}
// The longest challenge order, 29 blocks.
level_definition chal_18() {
    return {7, 11, 0.0025, {209, 61, 9,  60, 27, 33, 33, 38, 76, 76, 240, 66, 3,  72, 60,
                            85,  13, 29, 241, 26, 50, 76, 76, 62, 37, 63,  37, 63, 0}};
}
// Both speeds, 9 and 14, are the highest of the challenge levels.
level_definition chal_19() {
    return {9, 14, 0.002,
            {1, 13, 7, 30, 30, 30, 208, 240, 37, 37, 16, 206, 207, 212, 211, 241, 210, 134, 20, 20, 20, 0}};
}
level_definition chal_20() { return {7, 10, 0.0025, {1, 111, 127, 240, 105, 130, 126, 241, 128, 121, 37, 0}}; }
level_definition chal_21() {
    return {6, 8.5, 0.0025, {66, 75, 26, 26, 74, 7, 240, 85, 85, 26, 77, 78, 241, 79, 75, 28, 80, 0}};
}
level_definition chal_22() {
    return {6, 9, 0.0025, {63, 63, 88, 88, 8, 79, 62, 75, 63, 72, 72, 240, 16,
                           63, 63, 63, 65, 241, 75, 7, 79, 76, 65, 39, 0}};
}
level_definition chal_23() {
    return {5, 9, 0.005, {1, 142, 150, 156, 240, 153, 71, 152, 241, 148, 140, 149, 0}};
}
level_definition chal_24() {
    return {5.5, 9.5, 0.0035, {76,  65,  76,  39,  145, 151, 151, 240, 149, 139, 143, 146,
                               146, 146, 154, 154, 241, 137, 138, 150, 142, 157, 157, 0}};
}
level_definition chal_25() {
    return {7, 11, 0.003, {1, 81, 62, 86, 240, 26, 6, 71, 74, 87, 8, 241, 75, 61, 81, 0}};
}
level_definition chal_26() {
    return {6, 9.5, 0.0025, {63,  63,  63,  63,  63,  63,  172, 240, 157, 160, 151, 151, 99,
                             143, 166, 142, 241, 160, 165, 140, 164, 141, 141, 171, 0}};
}
level_definition chal_27() {
    return {7, 9, 0.0025, {81, 158, 90, 167, 240, 83, 84, 82, 92, 241, 166, 168, 167, 0}};
}
level_definition chal_28() {
    return {6, 10, 0.003, {87, 165, 42, 160, 78, 162, 240, 161, 151, 151, 151, 241, 169, 149, 138, 170, 0}};
}
level_definition chal_29() {
    return {7, 10, 0.003, {81, 145, 7, 17, 13, 99, 240, 149, 83, 84, 169, 137, 168, 241, 87, 93, 140, 8, 121, 77, 0}};
}

level_definition chal(int level) {
    using maker = level_definition (*)();
    // The place in the table is the level number less one. levels/progress.cpp keeps stars and
    // best scores under that number, so inserting or moving an entry would attach stored results
    // to another track.
    static constexpr maker levels[] = {
        chal_1,  chal_2,  chal_3,  chal_4,  chal_5,  chal_6,  chal_7,  chal_8,  chal_9,  chal_10,
        chal_11, chal_12, chal_13, chal_14, chal_15, chal_16, chal_17, chal_18, chal_19, chal_20,
        chal_21, chal_22, chal_23, chal_24, chal_25, chal_26, chal_27, chal_28, chal_29,
    };
    // Checked before the table is read: 29 is the last level accepted, 0 and 30 throw.
    if (level < 1 || level > static_cast<int>(std::size(levels)))
        throw std::out_of_range("no challenge level " + std::to_string(level));
    return levels[level - 1]();
}

// Plain boxes, candy and the cloud only: a quiet track with no stars to win.
level_definition lvl_normal() { return {3, 6, 0.002, {1, 5, 40, 15, 36, 1, 37, 20, 31, 1, 7, 5, 39, 0}}; }

level_definition lvl_child(eng::random_gen& rng) {
    // Starts with an empty order; the vit_max of 20 is well above the 14 that the challenge levels
    // reach.
    level_definition d{4, 20, 0.002, {}};
    // One fixed block plus 200 drawn ones, reserved at once so the vector does not regrow in the
    // loop.
    d.ordre_blocs.reserve(201);
    d.ordre_blocs.push_back(200);
    // The draws are independent, so a block may follow itself. Nothing appends block 0, so this
    // order does not end on the cloud block.
    for (int i = 0; i < 200; ++i) d.ordre_blocs.push_back(200 + rng.irandom(19));
    return d;
}

int ini_timeline(const std::vector<int>& ordre_blocs) {
    int rows = 0;
    for (int b : ordre_blocs) rows += bloc_length(b);
    return rows;
}

// A block of one step, three continuation rows and another step adds 2 here and 5 in ini_timeline.
int count_steps(const std::vector<int>& ordre_blocs) {
    int steps = 0;
    // bloc_row is asked for rows from 1, so the inner loop runs up to and including bloc_length.
    for (int b : ordre_blocs)
        for (int r = 1; r <= bloc_length(b); ++r)
            if (!is_continuation(bloc_row(b, r))) ++steps;
    return steps;
}

}  // namespace marelle
