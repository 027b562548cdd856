// The level definitions against the level table, and the tracks they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "levels/bloc.h"
#include "levels/catalogue_rules.h"
#include "levels/level_definition.h"

namespace marelle {
namespace {

// Blocks are joined in play order, and rows within a block count from 1, so the loop runs up to
// and including bloc_length. A block listed twice adds its rows twice.
std::vector<std::string> track_rows(const std::vector<int>& order) {
    std::vector<std::string> rows;
    for (int b : order)
        for (int r = 1; r <= bloc_length(b); ++r) rows.push_back(bloc_row(b, r));
    return rows;
}

// Continuation rows are skipped, so a letter found only in one of them is not reported. The
// characters 0 and a to i are dropped as well. The set keeps one of each letter, in ascending
// order.
std::set<char> box_letters(const std::vector<int>& order) {
    std::set<char> out;
    for (const auto& r : track_rows(order)) {
        if (is_continuation(r)) continue;
        for (char c : r)
            if (c != '0' && !(c >= 'a' && c <= 'i')) out.insert(c);
    }
    return out;
}

// Each row holds the expected values for one level. new_letters depends on the levels above it,
// and its characters must be in ascending order, digits before capitals, because it is compared
// with a string built from a sorted set.
struct level_row {
    int level;
    double vit_start, vit_max, acc_vit;
    int blocks, rows, steps;
    std::string new_letters;  // box letters met here for the first time
};
// Keep the rows in level order: the new letters are worked out by walking the table from top to
// bottom, so moving a row changes which level meets a letter first.
const level_row level_table[] = {
    {1, 3, 7, 0.006, 9, 28, 28, "19NPQ"},     {2, 3.5, 7, 0.0065, 14, 45, 39, "2"},
    {3, 4, 7.5, 0.003, 17, 40, 40, "Y"},      {4, 4, 7, 0.002, 13, 45, 38, "JK"},
    {5, 5, 8, 0.003, 17, 75, 69, "3"},        {6, 4.5, 6, 0.005, 16, 39, 37, "DG"},
    {7, 7, 11, 0.01, 13, 56, 56, ""},         {8, 7, 9, 0.003, 16, 91, 67, ""},
    {9, 7, 10, 0.0025, 23, 91, 79, ""},       {10, 6, 8, 0.003, 16, 72, 68, ""},
    {11, 6, 10, 0.003, 13, 88, 50, "AB"},     {12, 7, 10, 0.003, 22, 81, 64, ""},
    {13, 5, 8, 0.003, 14, 83, 60, "EFHI"},    {14, 6, 8.5, 0.003, 20, 95, 72, ""},
    {15, 7, 9, 0.0025, 24, 89, 86, ""},       {16, 7, 9, 0.0025, 16, 76, 65, ""},
    {17, 4.5, 9.5, 0.006, 17, 82, 53, "4Z"},  {18, 7, 11, 0.0025, 29, 107, 93, ""},
    {19, 9, 14, 0.002, 22, 88, 88, ""},       {20, 7, 10, 0.0025, 12, 92, 57, ""},
    {21, 6, 8.5, 0.0025, 18, 96, 84, ""},     {22, 6, 9, 0.0025, 25, 87, 83, ""},
    {23, 5, 9, 0.005, 13, 82, 66, ""},        {24, 5.5, 9.5, 0.0035, 24, 82, 70, ""},
    {25, 7, 11, 0.003, 16, 81, 70, ""},       {26, 6, 9.5, 0.0025, 25, 89, 66, "R"},
    {27, 7, 9, 0.0025, 14, 96, 75, ""},       {28, 6, 10, 0.003, 17, 98, 73, ""},
    {29, 7, 10, 0.003, 21, 150, 122, ""},
};

TEST(challenge_levels, match_the_level_table) {
    // Lives outside the loop so that it gathers letters across levels. Level 1 puts 1, 9, N, P and
    // Q in it, which leaves only 2 as new in level 2.
    std::set<char> seen;
    for (const level_row& want : level_table) {
        SCOPED_TRACE("level " + std::to_string(want.level));
        const level_definition d = chal(want.level);
        EXPECT_DOUBLE_EQ(d.vit_start, want.vit_start);
        EXPECT_DOUBLE_EQ(d.vit_max, want.vit_max);
        EXPECT_DOUBLE_EQ(d.acc_vit, want.acc_vit);
        EXPECT_EQ(static_cast<int>(d.ordre_blocs.size()), want.blocks);
        EXPECT_EQ(ini_timeline(d.ordre_blocs), want.rows);
        EXPECT_EQ(count_steps(d.ordre_blocs), want.steps);

        std::set<char> fresh;
        // insert(c).second is true only when the letter was not yet in seen, so this one pass both
        // finds the new letters and records them for later levels.
        for (char c : box_letters(d.ordre_blocs))
            if (seen.insert(c).second) fresh.insert(c);
        EXPECT_EQ(std::string(fresh.begin(), fresh.end()), want.new_letters);
    }
}

TEST(challenge_levels, orders_end_on_the_cloud_after_both_stars) {
    for (int level = 1; level <= 29; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto order = chal(level).ordre_blocs;
        // Fatal on purpose: back() on an empty vector is undefined.
        ASSERT_FALSE(order.empty());
        for (int b : order) EXPECT_TRUE(bloc_defined(b)) << b;
        EXPECT_EQ(order.back(), 0);
        // Together with the check on back(), a single 0 means that no cloud can come before the
        // end of the track.
        EXPECT_EQ(std::count(order.begin(), order.end(), 0), 1);
        EXPECT_EQ(std::count(order.begin(), order.end(), 240), 1);
        EXPECT_EQ(std::count(order.begin(), order.end(), 241), 1);
        // Each star occurs exactly once by the two counts above, so comparing the first positions
        // found is enough to prove that 240 comes before 241. Other blocks may lie between them.
        EXPECT_LT(std::find(order.begin(), order.end(), 240), std::find(order.begin(), order.end(), 241));
    }
}

// check_track returns its complaints as lines, and an empty result passes. ADD_FAILURE does not
// stop the test, so one run reports the complaints for all 29 levels and the normal track.
TEST(challenge_levels, every_track_can_be_played_with_four_fingers) {
    for (int level = 1; level <= 29; ++level)
        for (const auto& line : check_track("level " + std::to_string(level), track_rows(chal(level).ordre_blocs)))
            ADD_FAILURE() << line;
    for (const auto& line : check_track("normal track", track_rows(lvl_normal().ordre_blocs))) ADD_FAILURE() << line;
}

TEST(challenge_levels, first_level_is_short_and_never_needs_three_boxes) {
    const auto order = chal(1).ordre_blocs;
    EXPECT_EQ(ini_timeline(order), 28);
    EXPECT_EQ(count_steps(order), 28);
    // Looks at counted boxes row by row, since the totals above would not reveal a row asking for
    // three.
    for (const auto& r : track_rows(order)) EXPECT_LE(counted_boxes(r), 2) << r;
    // The longest track is the last one.
    for (int level = 1; level < 29; ++level)
        EXPECT_LT(ini_timeline(chal(level).ordre_blocs), ini_timeline(chal(29).ordre_blocs)) << level;
    EXPECT_EQ(ini_timeline(chal(29).ordre_blocs), 150);
}

TEST(challenge_levels, exist_only_from_1_to_29) {
    EXPECT_THROW(chal(0), std::out_of_range);
    EXPECT_THROW(chal(30), std::out_of_range);
    EXPECT_THROW(chal(-3), std::out_of_range);
    EXPECT_EQ(chal_29().ordre_blocs, chal(29).ordre_blocs);
}

TEST(normal_track, is_plain_boxes_candy_and_the_cloud) {
    const level_definition d = lvl_normal();
    EXPECT_DOUBLE_EQ(d.vit_start, 3);
    EXPECT_DOUBLE_EQ(d.vit_max, 6);
    EXPECT_DOUBLE_EQ(d.acc_vit, 0.002);
    EXPECT_EQ(d.ordre_blocs.size(), 14u);
    EXPECT_EQ(ini_timeline(d.ordre_blocs), 52);
    EXPECT_EQ(count_steps(d.ordre_blocs), 52);
    EXPECT_EQ(d.ordre_blocs.back(), 0);
    EXPECT_EQ(std::count(d.ordre_blocs.begin(), d.ordre_blocs.end(), 0), 1);
    // Compared as a whole set, so a missing letter fails just as an extra one does.
    EXPECT_EQ(box_letters(d.ordre_blocs), (std::set<char>{'1', '9', 'N'}));
}

TEST(child_track, draws_201_easy_blocks_after_block_200) {
    eng::random_gen rng(7);
    const level_definition d = lvl_child(rng);
    EXPECT_DOUBLE_EQ(d.vit_start, 4);
    EXPECT_DOUBLE_EQ(d.vit_max, 20);
    EXPECT_DOUBLE_EQ(d.acc_vit, 0.002);
    ASSERT_EQ(d.ordre_blocs.size(), 201u);
    EXPECT_EQ(d.ordre_blocs.front(), 200);
    for (int b : d.ordre_blocs) {
        EXPECT_GE(b, 200);
        EXPECT_LE(b, 219);
    }
    const int rows = ini_timeline(d.ordre_blocs);
    // The length depends on which blocks are drawn, so only its bounds are fixed here.
    EXPECT_GE(rows, 809);
    EXPECT_LE(rows, 2009);
    EXPECT_EQ(count_steps(d.ordre_blocs), rows);  // no continuation rows, one box a row
    for (char c : box_letters(d.ordre_blocs)) EXPECT_TRUE(c == '1' || c == '9') << c;
    for (const auto& r : track_rows(d.ordre_blocs)) EXPECT_EQ(counted_boxes(r), 1) << r;
}

TEST(child_track, is_drawn_anew_for_every_run) {
    eng::random_gen rng(11);
    const auto first = lvl_child(rng).ordre_blocs;
    // The same generator carries on from where the first draw left it, which is why the second
    // track differs.
    const auto second = lvl_child(rng).ordre_blocs;
    EXPECT_EQ(first.front(), 200);
    EXPECT_EQ(second.front(), 200);
    EXPECT_NE(first, second);

    eng::random_gen again(11);
    EXPECT_EQ(lvl_child(again).ordre_blocs, first);  // a seeded run replays

    // Every easy block can come up, the last one included.
    std::set<int> drawn(first.begin() + 1, first.end());
    // begin() + 1 leaves out the fixed opening block in both tracks, so 200 counts here only if it
    // was really drawn.
    drawn.insert(second.begin() + 1, second.end());
    // Twenty distinct values with 200 as the lowest and 219 as the highest leave no gap in the
    // range.
    EXPECT_EQ(drawn.size(), 20u);
    EXPECT_EQ(*drawn.begin(), 200);
    EXPECT_EQ(*drawn.rbegin(), 219);
}

TEST(levels, leave_47_spare_blocks_unplayed) {
    std::set<int> played;
    for (int level = 1; level <= 29; ++level)
        for (int b : chal(level).ordre_blocs) played.insert(b);
    for (int b : lvl_normal().ordre_blocs) played.insert(b);
    // The child track's blocks are added as a whole range instead of from a draw, so the result
    // does not hang on a seed.
    for (int b = 200; b <= 219; ++b) played.insert(b);
    std::set<int> spare;
    for (const auto& [b, rows] : bloc())
        if (!played.count(b)) spare.insert(b);
    // The exact set is compared, so this list must change when a level starts using a spare block,
    // drops the last use of a block, or when an unplayed block joins the table.
    EXPECT_EQ(spare, (std::set<int>{10,  12,  14,  19,  21,  22,  45,  46,  51,  53,  54,  56,  59,  67,  68,  69,
                                    70,  91,  94,  98,  100, 101, 103, 106, 107, 108, 109, 110, 113, 114, 117, 118,
                                    119, 131, 133, 144, 155, 159, 163, 173, 174, 175, 176, 177, 178, 230, 231}));
    // No played block holds a step that could never be completed.
    for (int b : played)
        for (const auto& r : bloc().at(b))
            if (!is_continuation(r)) {
                // Continuation rows are exempt. Any other row without a counted box would be a
                // step with nothing to press.
                EXPECT_GT(counted_boxes(r), 0) << "block " << b;
            }
}

}  // namespace
}  // namespace marelle
