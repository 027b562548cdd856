// The rule checker names each broken rule, so that a faulty block cannot slip
// into the catalogue unnoticed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/bloc.h"
#include "levels/catalogue_rules.h"

namespace marelle {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(catalogue_rules, count_the_boxes_a_step_needs) {
    struct row_case {
        std::string row;
        int counted;
        bool continuation;
    };
    const row_case cases[] = {
        {"000Q000", 2, false},  // the two-star pair, two boxes
        {"0010009", 1, false},  // the candy is no counted box
        {"0Y000Y0", 2, false},  {"U000000", 0, true}, {"U00000a", 0, true},
        {"a0010f0", 1, false},  // decor is not counted
        {"B000B0", 2, false},   // a short row reads its missing lane as empty
        {"0000000", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(counted_boxes(c.row), c.counted) << c.row;
        EXPECT_EQ(is_continuation(c.row), c.continuation) << c.row;
    }
}

TEST(catalogue_rules, accept_well_formed_blocks) {
    // Two long boxes under their continuation row, paths of one letter side by
    // side, a reverse box on its lower cell, a held box with the other hand
    // playing beside it.
    const std::vector<std::vector<std::string>> good = {
        {"0020200", "U000000", "0001000"},
        {"00A0A0A", "U000000", "U000000", "U000000", "B0B0B00", "U000000", "U000000", "U000000"},
        {"U00000a", "00R0R00", "a001000"},
        {"3000000", "000000H", "0001000"},
        {"0010009"},
    };
    for (const auto& rows : good) EXPECT_EQ(joined(check_block(5, rows)), "") << rows.front();
}

TEST(catalogue_rules, name_each_broken_rule) {
    struct broken {
        int block;
        std::vector<std::string> rows;
        std::string complaint;
    };
    const broken cases[] = {
        {5, {"00010000"}, "more than seven characters"},
        {5, {"000X000"}, "not in the row alphabet"},
        {5, {"0001000", "00U0000"}, "\"U\" outside lane 1"},
        {5, {"0020000", "U000100", "0001000"}, "a continuation row holds \"1\""},
        {5, {"0001000", "000a000"}, "a step without a counted box"},
        {5, {"1010101"}, "a step of 4 boxes"},
        {5, {"0009000"}, "the candy is the only box"},
        {5, {"0Y00010"}, "multi-tap step holds other boxes"},
        {5, {"0Y000Z0"}, "multi-tap step holds other boxes"},
        {5, {"00000D0"}, "\"D\" in lane 6"},
        {5, {"0G00000"}, "\"G\" in lane 2"},
        {5, {"0000E00"}, "\"E\" in lane 5"},
        {5, {"00H0000"}, "\"H\" in lane 3"},
        {5, {"0F00000"}, "\"F\" in lane 2"},
        {5, {"I000000"}, "\"I\" in lane 1"},
        {5, {"0A00000", "U000000", "U000000", "U000000"}, "\"A\" in lane 2"},
        {5, {"00000K0", "U000000", "U000000"}, "\"K\" in lane 6"},
        {240, {"00P0000"}, "\"P\" in lane 3"},
        {241, {"001Q000"}, "lanes of the two-star pair"},
        {7, {"000N000"}, "the cloud outside block 0"},
        {7, {"000P000"}, "one-star box outside block 240"},
        {5, {"000J000", "U000000", "0001000"}, "followed by 1 continuation rows, not 2"},
        {5, {"B000000", "U000000", "U000000", "U000000", "U000000"}, "followed by 4 continuation rows, not 3"},
        {5, {"0001000", "000R000"}, "reverse long box above 0 continuation rows"},
        {5, {"0001000", "0002000"}, "reaches out of its block"},
        {5, {"0011000"}, "less than a hand's width"},
        {5, {"0020000", "0001000"}, "less than a hand's width"},    // held box beside the next step
        {5, {"00100A0", "U000000", "U000000", "U000000"}, "hand's width"},  // the path leans onto lane 4
        {5, {"D001000"}, "hand's width"},                             // the slide ends in lane 3
        {5, {"3000003", "0101010", "0001000"}, "5 fingers needed at once"},
        {5, {"0002000", "U000000", "0001000"}, "right after the \"2\""},
        {5, {"U000000", "00R0000", "0010000"}, "right after the \"R\""},
    };
    for (const auto& c : cases) {
        const std::string report = joined(check_block(c.block, c.rows));
        EXPECT_NE(report.find(c.complaint), std::string::npos)
            << "rows starting " << c.rows.front() << " should break: " << c.complaint << "\nreport:\n" << report;
        EXPECT_NE(report.find("block " + std::to_string(c.block) + " row "), std::string::npos) << report;
    }
}

TEST(catalogue_rules, check_tracks_across_block_seams) {
    // Each block is fine alone; together the held box of the first meets the
    // first step of the second.
    const std::vector<std::string> seam = {"0001000", "0020000", "U000000", "0010000", "000N000"};
    EXPECT_NE(joined(check_track("seam", seam)).find("right after"), std::string::npos);

    EXPECT_NE(joined(check_track("early cloud", {"000N000", "0001000"})).find("cloud before the end"), std::string::npos);
    EXPECT_NE(joined(check_track("short hold", {"0004000", "U000000", "U000000", "0100000"}))
                  .find("four-row long box"),
              std::string::npos);
    EXPECT_EQ(joined(check_track("fine", {"0001000", "0004000", "U000000", "U000000", "U000000", "0100010", "000N000"})), "");
}

TEST(catalogue_rules, fail_on_the_catalogue_with_one_rule_broken) {
    ASSERT_EQ(joined(check_catalogue(bloc())), "");
    struct edit {
        int block, row;
        std::string text;
    };
    const edit edits[] = {
        {26, 2, "U001000"},  // a box in the continuation row
        {97, 2, "0D00000"},  // a sideways box whose far cell leaves the slot it needs
        {112, 8, "0000000"}, // the second row of paths loses one of its continuation rows
        {160, 1, "000000a"}, // the reverse boxes no longer stand on a continuation row
        {77, 2, "0Y000Z0"},  // two tap counts in one step
        {146, 1, "0101011"}, // four boxes in a step, two of them side by side
        {38, 1, "0009000"},  // the candy alone
    };
    for (const edit& e : edits) {
        bloc_table copy = bloc();
        copy.at(e.block).at(static_cast<std::size_t>(e.row - 1)) = e.text;
        const std::string report = joined(check_catalogue(copy));
        EXPECT_NE(report.find("block " + std::to_string(e.block) + " row"), std::string::npos)
            << "block " << e.block << " row " << e.row << " -> " << e.text << " went unnoticed";
    }
}

TEST(catalogue_rules, skip_bare_spare_blocks_only) {
    bloc_table t;
    t[67] = {"0000000", "0000000"};
    t[12] = {"0000000", "0001000"};
    const auto lines = check_catalogue(t);
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_NE(lines[0].find("block 12 row 1"), std::string::npos);
}

}  // namespace
}  // namespace marelle
