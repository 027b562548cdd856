// The block catalogue against the tables and facts it was designed to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/bloc.h"
#include "levels/catalogue_rules.h"
#include "levels/level_definition.h"

namespace marelle {
namespace {

// Blocks of the challenge, normal and child tracks.
std::set<int> played_blocks() {
    std::set<int> used;
    // The child track's twenty blocks are written in as a range, while the others come from the
    // level definitions. The set folds repeats, so a block that several levels use counts once in
    // the played totals below.
    for (int b = 200; b <= 219; ++b) used.insert(b);
    for (int level = 1; level <= 29; ++level)
        for (int b : chal(level).ordre_blocs) used.insert(b);
    for (int b : lvl_normal().ordre_blocs) used.insert(b);
    return used;
}

// Every row is searched, continuation rows and decor included, so the question can be asked for
// any letter. The block has to be in the table, since its rows are fetched with at().
bool holds(int block, char c) {
    for (const auto& r : bloc().at(block))
        if (r.find(c) != std::string::npos) return true;
    return false;
}

// Both bounds are included. The loop walks the table and not the numbers, so a range such as
// 0..241 can span the unused numbers without asking at() for a missing block.
std::set<int> blocks_holding(char c, int lo, int hi) {
    std::set<int> out;
    for (const auto& [b, rows] : bloc())
        if (b >= lo && b <= hi && holds(b, c)) out.insert(b);
    return out;
}

// A row counts once however often it holds the letter. For block 26, whose first row is "0020200",
// '2' gives 1 here and 2 in letters_in.
int rows_holding(int block, char c) {
    const auto& rows = bloc().at(block);
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [c](const std::string& r) { return r.find(c) != std::string::npos; }));
}

int letters_in(int block, char c) {
    int n = 0;
    for (const auto& r : bloc().at(block)) n += static_cast<int>(std::count(r.begin(), r.end(), c));
    return n;
}

int continuation_rows(int block) {
    const auto& rows = bloc().at(block);
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), is_continuation));
}

// Length of the unbroken run of continuation rows after index p. In block 112, p = 0 gives 3, as
// the walk stops at "B0B0B00". The last row of a block gives 0, because the next block is not
// looked at.
int continuation_after(const std::vector<std::string>& rows, std::size_t p) {
    int k = 0;
    while (p + 1 + k < rows.size() && is_continuation(rows[p + 1 + k])) ++k;
    return k;
}

// The same run towards smaller indices, which are the rows a reverse box stands on. The bound is
// tested before the subtraction, since p is unsigned and p - 1 would wrap at the first row. In
// block 160, p = 1 gives 1.
int continuation_below(const std::vector<std::string>& rows, std::size_t p) {
    int k = 0;
    while (p >= 1 + static_cast<std::size_t>(k) && is_continuation(rows[p - 1 - k])) ++k;
    return k;
}

// The box letters (candy included) of a row that is not a continuation row.
std::set<char> box_letters(const std::string& row) {
    // An empty set means a continuation row, or one with only empty lanes and decor. Repeats fold,
    // so "0020200" gives just {'2'} and a caller can pick rows of one kind by comparing with a
    // one-letter set.
    std::set<char> out;
    if (is_continuation(row)) return out;
    for (char c : row)
        if (c != '0' && !(c >= 'a' && c <= 'i')) out.insert(c);
    return out;
}

TEST(catalogue, defines_exactly_the_block_numbers_in_use) {
    // These five numbers, the 180 challenge blocks and the 20 easy ones make the 205. Comparing
    // whole sets catches a stray block as well as a missing one.
    std::set<int> expected{0, 230, 231, 240, 241};
    for (int b = 1; b <= 180; ++b) expected.insert(b);
    for (int b = 200; b <= 219; ++b) expected.insert(b);
    std::set<int> defined;
    for (const auto& [b, rows] : bloc()) defined.insert(b);
    EXPECT_EQ(defined, expected);
    EXPECT_EQ(defined.size(), 205u);

    // Mostly the numbers just outside the used ranges, where a wrong bound would show first. An
    // unused number has to read as a block of length 0.
    for (int b : {-1, 181, 190, 199, 220, 229, 232, 239, 242}) {
        EXPECT_FALSE(bloc_defined(b)) << b;
        EXPECT_EQ(bloc_length(b), 0) << b;
    }
    EXPECT_TRUE(bloc_defined(0));
    EXPECT_TRUE(bloc_defined(241));
}

TEST(catalogue, is_filled_once_and_read_row_by_row) {
    // The address is kept so that the calls below can be seen to leave the same table in place.
    // The size shows that filling again adds no blocks.
    const bloc_table* first = &bloc();
    ini_blocs();
    ini_blocs();
    EXPECT_EQ(&bloc(), first);
    EXPECT_EQ(bloc().size(), 205u);
    // bloc_row counts rows from 1, unlike the vectors inside the table, so row 5 is the last of
    // block 1.
    EXPECT_EQ(bloc_row(1, 1), "000100c");
    EXPECT_EQ(bloc_row(1, 5), "a0010f0");
    EXPECT_EQ(bloc_row(121, bloc_length(121)), "000000H");
}

// The table of block lengths, decade by decade: rows, and after a slash the
// continuation rows among them.
struct decade {
    // Number of the block that cells[0] describes; cell i belongs to block first + i. In the line
    // that starts at 20, the fourth cell "8/2" is block 23, with 8 rows of which 2 are
    // continuation rows.
    int first;
    std::vector<std::string> cells;
};
const decade length_table[] = {
    {0, {"1", "5", "5", "5", "4", "4", "7", "4", "5", "7"}},
    {10, {"7", "7", "7", "6", "10", "8", "8", "8", "8", "8"}},
    {20, {"2", "2", "2", "8/2", "3/1", "4/2", "3/1", "3/1", "4/1", "4/1"}},
    {30, {"2", "2", "4/1", "2", "4/2", "4", "4", "2", "1", "2"}},
    {40, {"4", "1", "1", "4/2", "2", "2/1", "5/2", "1", "1", "1"}},
    {50, {"9/3", "4/3", "11/4", "6/4", "6/4", "13/7", "4/2", "16/8", "14/8", "4/2"}},
    {60, {"5/1", "6/2", "11/4", "1", "4", "2", "6", "8", "9", "5"}},
    {70, {"9", "8/2", "4", "2", "6/2", "5", "2", "7", "12/3", "8"}},
    {80, {"15/3", "5", "8", "8", "8", "6", "6", "6", "4", "4"}},
    {90, {"13/3", "6/3", "12/5", "7", "8", "4", "2", "2", "10/5", "8/3"}},
    {100, {"9/1", "6/3", "6", "8/2", "6/2", "8/3", "8/6", "6", "6", "6"}},
    {110, {"8/6", "8/6", "8/6", "8/6", "6/4", "6/4", "6/4", "6/4", "8/4", "8/4"}},
    {120, {"5/2", "10/6", "10/4", "10/4", "14/10", "18/5", "23/6", "12/4", "11/6", "10/4"}},
    {130, {"10/4", "12", "13/6", "18/2", "6", "14/6", "4", "7", "5", "5"}},
    {140, {"7", "3/1", "4/1", "3", "2", "5/1", "1", "5/3", "18/2", "11/6"}},
    {150, {"8/2", "2", "2", "6", "4", "4", "10/3", "4/1", "8/2", "3/1"}},
    {160, {"3/1", "4/1", "4/1", "8/3", "11/4", "8/3", "10/3", "4/1", "13/6", "22/6"}},
    {170, {"13/4", "5/3", "4/1", "8/6", "8/6", "6/4", "6/4", "8/6", "6/4", "1"}},
    {180, {"1"}},
    {200, {"9", "4", "5", "8", "10", "8", "8", "6", "5", "5"}},
    {210, {"6", "8", "7", "6", "6", "6", "6", "6", "6", "6"}},
    {230, {"4", "4"}},
    {240, {"1", "1"}},
};

TEST(catalogue, block_lengths_and_continuation_rows_follow_the_table) {
    int blocks = 0, rows = 0, continuation = 0;
    for (const decade& d : length_table) {
        for (std::size_t i = 0; i < d.cells.size(); ++i) {
            const int b = d.first + static_cast<int>(i);
            const std::string& cell = d.cells[i];
            const auto slash = cell.find('/');
            // Without a slash, find gives npos and substr takes the whole cell, so "5" reads as 5
            // rows with no continuation row.
            const int want_rows = std::stoi(cell.substr(0, slash));
            const int want_cont = slash == std::string::npos ? 0 : std::stoi(cell.substr(slash + 1));
            ASSERT_TRUE(bloc_defined(b)) << b;
            EXPECT_EQ(bloc_length(b), want_rows) << "block " << b;
            EXPECT_EQ(continuation_rows(b), want_cont) << "block " << b;
            ++blocks;
            rows += bloc_length(b);
            continuation += continuation_rows(b);
        }
    }
    // The totals are a second guard: a row added to a block together with its cell in the table
    // still changes them. The 1319 rows are 1177 challenge rows, 131 easy ones, and 11 in blocks
    // 0, 230, 231, 240 and 241.
    EXPECT_EQ(blocks, 205);
    EXPECT_EQ(rows, 1319);
    EXPECT_EQ(continuation, 322);

    int challenge_rows = 0, easy_rows = 0, played_rows = 0, played_cont = 0;
    for (int b = 1; b <= 180; ++b) challenge_rows += bloc_length(b);
    for (int b = 200; b <= 219; ++b) easy_rows += bloc_length(b);
    for (int b : played_blocks()) {
        played_rows += bloc_length(b);
        played_cont += continuation_rows(b);
    }
    EXPECT_EQ(challenge_rows, 1177);  // 6.5 rows a block on average
    EXPECT_EQ(easy_rows, 131);
    EXPECT_EQ(played_blocks().size(), 158u);
    EXPECT_EQ(played_rows, 1007);
    EXPECT_EQ(played_cont, 220);
}

TEST(catalogue, letter_counts_over_all_rows) {
    // Two counts tie in with other tests: 322 'U' match the 322 continuation rows, and 222 'a' are
    // the 221 edge pieces plus the one in lane 2. A letter missing from this map fails the
    // comparison too.
    const std::map<char, int> expected = {
        {'1', 934}, {'2', 155}, {'3', 50}, {'4', 8},  {'9', 9},   {'A', 19}, {'B', 19}, {'J', 28},
        {'K', 29},  {'D', 34},  {'E', 3},  {'F', 1},  {'G', 34},  {'H', 3},  {'I', 1},  {'R', 50},
        {'Y', 99},  {'Z', 11},  {'N', 1},  {'P', 1},  {'Q', 1},   {'U', 322}, {'a', 222}, {'b', 36},
        {'c', 7},   {'d', 12},  {'e', 9},  {'f', 28}, {'g', 31},  {'h', 36}, {'i', 29},
    };
    std::map<char, int> counted;
    for (const auto& [b, rows] : bloc())
        for (const auto& r : rows)
            for (char c : r)
                if (c != '0') ++counted[c];
    EXPECT_EQ(counted, expected);
}

struct group {
    int lo, hi;
    int min_rows, max_rows;
    // Has to be written in character order, digits before capitals, because it is compared with a
    // string built from a sorted set.
    std::string letters;  // box letters of its steps, candy included
    // The candy is in the letters but not in this count, so the easy blocks have "19" and 1. A
    // single letter can count for more than one box, as 'Q' does with 2.
    int most;             // most counted boxes in one step
};
const group groups[] = {
    {0, 0, 1, 1, "N", 1},
    {1, 22, 2, 10, "19", 3},
    {23, 34, 2, 8, "1239", 2},
    {35, 40, 1, 4, "19", 2},
    {41, 49, 1, 5, "12DG", 3},
    {50, 62, 4, 16, "1234", 3},
    {63, 66, 1, 6, "1YZ", 2},
    {67, 70, 5, 9, "", 0},
    {71, 89, 2, 15, "12DGYZ", 2},
    {90, 105, 2, 13, "1234DEFGHIR", 3},
    {106, 109, 6, 8, "1234Y", 3},
    {110, 135, 5, 23, "1234ABDEGHJKYZ", 3},
    {136, 157, 1, 18, "123ABDGJKY", 3},
    {158, 172, 3, 22, "123DGJKRYZ", 3},
    {173, 178, 6, 8, "123ABJK", 3},
    {179, 180, 1, 1, "YZ", 1},
    {200, 219, 4, 10, "19", 1},
    {230, 231, 4, 4, "12", 1},
    {240, 240, 1, 1, "P", 1},
    {241, 241, 1, 1, "Q", 2},
};

TEST(catalogue, groups_keep_their_letters_lengths_and_step_sizes) {
    for (const group& g : groups) {
        std::set<char> letters;
        // 1000 is only a start above the length of the longest block, 23 rows, so the first block
        // replaces it.
        int most = 0, shortest = 1000, longest = 0;
        for (int b = g.lo; b <= g.hi; ++b) {
            ASSERT_TRUE(bloc_defined(b)) << b;
            shortest = std::min(shortest, bloc_length(b));
            longest = std::max(longest, bloc_length(b));
            for (const auto& r : bloc().at(b)) {
                auto l = box_letters(r);
                letters.insert(l.begin(), l.end());
                most = std::max(most, counted_boxes(r));
            }
        }
        const std::string label = std::to_string(g.lo) + ".." + std::to_string(g.hi);
        EXPECT_EQ(std::string(letters.begin(), letters.end()), g.letters) << label;
        // The limits must be reached, not just respected: a group whose largest step shrinks fails
        // as well as one whose step grows.
        EXPECT_EQ(most, g.most) << label;
        EXPECT_EQ(shortest, g.min_rows) << label;
        EXPECT_EQ(longest, g.max_rows) << label;
    }
}

TEST(catalogue, blocks_given_in_full) {
    // Blocks 26, 38, 77, 97, 112, 146 and 160 are also the ones that catalogue_rules_test.cpp
    // breaks by block and row number, so a change of their rows has to be carried over to its
    // edits.
    const std::map<int, std::vector<std::string>> given = {
        {0, {"000N000"}},
        {240, {"000P000"}},
        {241, {"000Q000"}},
        {1, {"000100c", "a010100", "000100a", "0010100", "a0010f0"}},
        {200, {"000100a", "0001000", "0001000", "0b00100", "000100a", "0010000", "0100000", "a010f0b", "0001000"}},
        {26, {"0020200", "U000000", "0001000"}},
        {112, {"00A0A0A", "U000000", "U000000", "U000000", "B0B0B00", "U000000", "U000000", "U000000"}},
        {160, {"U00000a", "00R0R00", "a001000"}},
        {77, {"1000001", "0Y000Y0", "0010100", "000Z000", "0010100", "0Y000Y0", "1000001"}},
        {97, {"0000G00", "00D0000"}},
        {121, {"00Ah400", "U000000", "U000000", "U00000a", "E000000", "0040B0g", "U000000", "U00000a", "U000000",
               "000000H"}},
        {38, {"0001000"}},
        {49, {"1000001"}},
        {63, {"000Y000"}},
        {146, {"0101010"}},
        {179, {"000Y000"}},
        {180, {"000Z000"}},
    };
    for (const auto& [b, rows] : given) EXPECT_EQ(bloc().at(b), rows) << "block " << b;
}

TEST(catalogue, keeps_every_row_rule) {
    // Each complaint becomes a failure of its own, so one run lists all the broken rows.
    for (const auto& line : check_catalogue(bloc())) ADD_FAILURE() << line;
    for (const auto& [b, rows] : bloc())
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!(b == 173 && i == 0)) {
                EXPECT_EQ(rows[i].size(), 7u) << "block " << b << " row " << i + 1;
            }
    // The one short row: its seventh lane reads as empty.
    EXPECT_EQ(bloc_row(173, 1), "B000B0");
}

TEST(catalogue, continuation_rows_follow_long_boxes_as_a_rule) {
    const std::set<int> played = played_blocks();
    // Each pair holds the rows of one kind and those among them with the usual number of
    // continuation rows. The habit has exceptions, 12 of 88 for '2' and 4 of 17 for '3', so the
    // exact counts are pinned instead of a rule.
    int only_two = 0, only_two_one_after = 0, only_three = 0, only_three_two_after = 0;
    int reverse_rows = 0, reverse_one_below = 0, held_through_steps = 0;
    for (const auto& [b, rows] : bloc()) {
        for (std::size_t p = 0; p < rows.size(); ++p) {
            const auto letters = box_letters(rows[p]);
            if (letters.empty()) continue;
            const int after = continuation_after(rows, p);
            if (letters == std::set<char>{'2'}) {
                ++only_two;
                only_two_one_after += after == 1;
            }
            if (letters == std::set<char>{'3'}) {
                ++only_three;
                only_three_two_after += after == 2;
            }
            // Only these three letters count as long boxes here; the path letters and 'R' do not.
            const bool long_box = letters.count('2') || letters.count('3') || letters.count('4');
            if (played.count(b) && long_box && after == 0) {
                // A long box in the last row of a block would also come here, since
                // continuation_after stops at the block's end. The sum below counts boxes and not
                // rows, so a row with two long boxes adds 2.
                EXPECT_EQ(b, 93) << "row " << p + 1 << ": a played long box followed by a step";
                held_through_steps += static_cast<int>(std::count_if(
                    rows[p].begin(), rows[p].end(), [](char c) { return c == '2' || c == '3' || c == '4'; }));
            }
            // Unlike the '2' and '3' counts above, this takes every played row with a '4',
            // whatever stands beside it, and allows no exception.
            if (played.count(b) && letters.count('4')) {
                EXPECT_EQ(after, 3) << "block " << b << " row " << p + 1;
            }
            if (letters.count('R')) {
                ++reverse_rows;
                reverse_one_below += continuation_below(rows, p) == 1;
            }
        }
    }
    EXPECT_EQ(only_two, 88);
    EXPECT_EQ(only_two_one_after, 76);
    EXPECT_EQ(only_three, 17);
    EXPECT_EQ(only_three_two_after, 13);
    EXPECT_EQ(reverse_rows, 33);
    EXPECT_EQ(reverse_one_below, 29);
    EXPECT_EQ(held_through_steps, 3);
    EXPECT_EQ(continuation_rows(93), 0);
}

TEST(catalogue, decor_of_played_continuation_rows_and_of_the_edges) {
    int bare = 0, decorated = 0;
    for (int b : played_blocks())
        for (const auto& r : bloc().at(b))
            if (is_continuation(r)) (r.find_first_not_of('0', 1) == std::string::npos ? bare : decorated)++;
    EXPECT_EQ(bare, 154);
    EXPECT_EQ(decorated, 66);

    // Border pieces line both edges; exactly one stands in lane 2.
    int edges = 0, lane_2 = 0, elsewhere = 0;
    for (const auto& [b, rows] : bloc())
        for (const auto& r : rows)
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r[i] == 'a') (i == 0 || i == 6 ? edges : i == 1 ? lane_2 : elsewhere)++;
    EXPECT_EQ(edges, 221);
    EXPECT_EQ(lane_2, 1);
    EXPECT_EQ(elsewhere, 0);
}

TEST(catalogue, rare_letters_stand_in_their_named_blocks) {
    struct fact {
        char letter;
        int lo, hi;
        std::set<int> blocks;
    };
    // Each set is complete for its range and says nothing beyond it: '3' stands only in block 25
    // among 23..34, but other groups hold it freely.
    const fact facts[] = {
        {'9', 0, 241, {5, 6, 11, 18, 23, 29, 40, 204, 213}},
        {'3', 23, 34, {25}},
        {'2', 41, 49, {43, 45}},
        {'Z', 71, 89, {77, 80}},
        {'D', 71, 89, {89}},
        {'G', 71, 89, {89}},
        {'E', 0, 241, {93, 95, 121}},
        {'H', 0, 241, {93, 95, 121}},
        {'F', 0, 241, {102}},
        {'I', 0, 241, {102}},
        {'R', 90, 105, {98, 99, 103}},
        {'N', 0, 241, {0}},
        {'P', 0, 241, {240}},
        {'Q', 0, 241, {241}},
    };
    for (const fact& f : facts)
        EXPECT_EQ(blocks_holding(f.letter, f.lo, f.hi), f.blocks) << f.letter << " in " << f.lo << ".." << f.hi;

    EXPECT_EQ(letters_in(25, '3'), 1);  // the group's one three-row box
    EXPECT_EQ(rows_holding(204, '9'), 1);
    EXPECT_EQ(rows_holding(213, '9'), 1);
    for (int b = 71; b <= 89; ++b) EXPECT_TRUE(holds(b, 'Y')) << b;
    for (int b = 158; b <= 172; ++b) EXPECT_TRUE(holds(b, 'R')) << b;
    for (int b = 110; b <= 135; ++b) {
        const bool path = holds(b, 'A') || holds(b, 'B') || holds(b, 'J') || holds(b, 'K');
        // Checked both ways: the three named blocks must have no path letter, and the other blocks
        // of the range need at least one.
        EXPECT_EQ(path, b != 131 && b != 133 && b != 134) << b;
    }
}

TEST(catalogue, named_blocks_have_their_shapes) {
    std::set<int> bare, single_row, opens_on_continuation;
    for (const auto& [b, rows] : bloc()) {
        // A row with decor alone is not bare, so the comparison is with seven plain zeros.
        if (std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r == "0000000"; })) bare.insert(b);
        if (rows.size() == 1) single_row.insert(b);
        if (is_continuation(rows.front())) opens_on_continuation.insert(b);
    }
    EXPECT_EQ(bare, (std::set<int>{67, 68, 69, 70, 131}));
    EXPECT_EQ(single_row, (std::set<int>{0, 38, 41, 42, 47, 48, 49, 63, 146, 179, 180, 240, 241}));
    EXPECT_EQ(opens_on_continuation, (std::set<int>{98, 159, 160, 161, 162, 163, 165, 166, 167, 169, 172}));
    // ... and there a reverse box stands on it.
    for (int b : opens_on_continuation) EXPECT_NE(bloc_row(b, 2).find('R'), std::string::npos) << b;
    // Two numbers may carry the same content; both are the single row "000Y000".
    EXPECT_EQ(bloc().at(63), bloc().at(179));

    for (int b = 200; b <= 219; ++b)
        for (const auto& r : bloc().at(b)) {
            // The two checks together leave no room for another counted box beside the '1'. The
            // candy in blocks 204 and 213 passes, as it is not counted.
            EXPECT_EQ(std::count(r.begin(), r.end(), '1'), 1) << b << " " << r;
            EXPECT_EQ(counted_boxes(r), 1) << b << " " << r;
        }
}

TEST(catalogue, dense_blocks_need_three_boxes_in_38_of_100_steps) {
    // A step is any row that is not a continuation row. By the length table, blocks 136 to 157
    // have 120 rows with 20 continuation rows, which leaves the 100 steps.
    int steps = 0, threes = 0;
    for (int b = 136; b <= 157; ++b) {
        bool has_three = false;
        for (const auto& r : bloc().at(b)) {
            if (is_continuation(r)) continue;
            ++steps;
            if (counted_boxes(r) == 3) {
                ++threes;
                has_three = true;
            }
        }
        EXPECT_TRUE(has_three) << b;
    }
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(threes, 38);
}

}  // namespace
}  // namespace marelle
