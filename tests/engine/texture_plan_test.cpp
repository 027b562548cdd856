// The texture plan: which textures the backend is told to hold as screens
// open and come, under the game's tags, from a small table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/renderer.h"
#include "engine/sprites.h"
#include "engine/texture_plan.h"
#include "platform/null/null_draw.h"

namespace fs = std::filesystem;

namespace {

// Stands in for a real backend and records what it is told. Each hold call is appended to a
// history, so a test can count calls as well as read the last one, while the let-go list is
// overwritten and shows just the latest.
struct told : plat::null_draw {
    std::vector<std::vector<int>> holds;
    std::vector<int> leaving;
    void hold_textures(const std::vector<int>& ids) override { holds.push_back(ids); }
    void let_go_when_undrawn(const std::vector<int>& ids) override { leaving = ids; }
};

// Each test starts with six sprites, one font, a plan with no table read and a recording backend.
// The members are built in the order declared, so the registries exist before the renderer that
// takes them, and the renderer before the plan.
struct plan_fixture : ::testing::Test {
    eng::sprite_registry sprites;
    eng::font_registry fonts;
    eng::renderer draw{sprites, fonts};
    eng::texture_plan plan{draw};
    told backend;
    // The process id keeps test processes running side by side from overwriting each other's
    // table.
    fs::path table = fs::temp_directory_path() / ("marelle-plan-" + std::to_string(::getpid()) + ".txt");

    void SetUp() override {
        draw.set_backend(&backend);
        // Sprites a..f are textures 10..15; the font is texture 20.
        for (int i = 0; i < 6; ++i) {
            eng::sprite s;
            s.name = std::string("spr_") + char('a' + i);
            s.texture = 10 + i;
            sprites.add(s);
        }
        eng::font f;
        f.name = "font_zh";
        f.texture = 20;
        fonts.add(f);
    }
    void TearDown() override { fs::remove(table); }
    // The stream is a temporary that dies at the end of its statement, so the text is flushed and
    // closed before the plan reads the file. Opening it also truncates, so one test can load
    // several tables in turn. An empty result means success.
    std::string load(const std::string& text) {
        std::ofstream(table) << text;
        return plan.load(table.string(), sprites, fonts);
    }
};

// An untagged line applies whatever the tags, and a tagged one is added to it: "game" under
// mode=child needs 14 from its plain line and 12 from its tagged one. The last line lets the open
// map also hold game's "early" texture for challenge, 13.
const char* small_table =
    "# comment\n"
    "menu spr_a\n"
    "menu:language=chinois font_zh\n"
    "map spr_b\n"
    "game:mode=child spr_c\n"
    "game:mode=challenge spr_d\n"
    "game spr_e\n"
    "early game:mode=challenge spr_d\n"
    "end spr_f\n"
    "then map game:mode=challenge\n";

TEST_F(plan_fixture, HoldsTheOpenScreenTheComingOneAndWhatItOpensAtOnceUnderItsTags) {
    ASSERT_EQ(load(small_table), "");
    plan.set_tag("language", "anglais");
    plan.set_tag("mode", "child");
    struct step {
        const char* what;
        std::function<void()> act;
        std::vector<int> held, leaving;  // leaving: the screen left's alone
    };
    // The steps share one plan and run in order, each starting from the screen and tags the one
    // before left. Held ids are expected in ascending order.
    const step steps[] = {
        {"the menu in English", [&] { plan.opened("menu"); }, {10}, {}},
        {"in Chinese: its font", [&] { plan.set_tag("language", "chinois"); }, {10, 20}, {}},
        {"a child's run coming, the strokes covering the menu", [&] { plan.coming("game", true); }, {10, 12, 14, 20},
         {10, 20}},
        {"the run open: the menu's go", [&] { plan.opened("game"); }, {12, 14}, {}},
        {"back in English, the map coming: not yet the run it opens", [&] {
             // The game is still the open screen here, so its 12 and 14 stay held and are also
             // what is leaving. The map adds its own 11, but not yet 13, which waits until the map
             // is open.
             plan.set_tag("language", "anglais");
             plan.coming("map", true);
         },
         {11, 12, 14},
         {12, 14}},
        {"the map holds a level's first second, whatever the mode", [&] { plan.opened("map"); }, {11, 13}, {}},
        {"the end coming, not the run the map would open; the map still shown whole", [&] { plan.coming("end"); },
         {11, 15},
         {}},
        {"the level's run holds all of its own", [&] {
             // The mode changes before the screen opens, so the tagged line that matches is the
             // challenge one: 13 replaces the child's 12, and 14 comes from the untagged line.
             plan.set_tag("mode", "challenge");
             plan.opened("game");
         },
         {13, 14},
         {}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(plan.held(), s.held) << s.what;
        EXPECT_EQ(plan.leaving(), s.leaving) << s.what;
        // Stops the test here if nothing was ever sent, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(backend.holds.empty());
        EXPECT_EQ(backend.holds.back(), s.held) << s.what;
        EXPECT_EQ(backend.leaving, s.leaving) << s.what;
    }
    // Told only when what is held changes.
    const auto told_before = backend.holds.size();
    // No line is tagged with this language, and the next call announces the screen already open,
    // so the held set stays 13 and 14 and the backend hears nothing new.
    plan.set_tag("language", "francais");
    plan.coming("game");
    EXPECT_EQ(backend.holds.size(), told_before);
}

// The table's names are numbered when it is read: a screen, slot or value it
// never names matches none of its lines.
TEST_F(plan_fixture, NamesTheTableNeverUsesHoldOnlyTheLinesUnderNoTag) {
    ASSERT_EQ(load(small_table), "");
    plan.set_tag("weather", "rain");
    plan.set_tag("mode", "adult");
    // The slot "mode" is in the table but the value "adult" is not, so both tagged game lines drop
    // out and the plain one leaves 14.
    plan.opened("game");
    EXPECT_EQ(plan.held(), std::vector<int>{14});
    plan.set_tag("mode", "child");
    EXPECT_EQ(plan.held(), (std::vector<int>{12, 14}));
    plan.opened("nowhere");
    EXPECT_TRUE(plan.held().empty());
    EXPECT_TRUE(plan.needs("nowhere").empty());
    // A name the table uses for a screen is no value of another slot's.
    plan.set_tag("mode", "map");
    // needs() is asked about a screen that is not open: the last one opened was "nowhere".
    EXPECT_EQ(plan.needs("game"), std::vector<int>{14});
}

TEST_F(plan_fixture, TheMapHoldsTheFirstSecondOfTheLevelsItCanOpenOnly) {
    // Levels 1 to 3 each open at once from the map; a and b are in every
    // level's first second or in level 1's, c in level 2's, d in level 3's.
    ASSERT_EQ(load("map spr_e\n"
                   "early game:mode=challenge spr_a\n"
                   "early game:mode=challenge:level=1 spr_b\n"
                   "early game:mode=challenge:level=2 spr_c\n"
                   "early game:mode=challenge:level=3 spr_d\n"
                   "game:mode=challenge spr_f\n"
                   "then map game:mode=challenge:level=1\n"
                   "then map game:mode=challenge:level=2\n"
                   "then map game:mode=challenge:level=3\n"),
              "");
    // Neither tagged game line matches this mode, yet the map still holds the early textures,
    // because the "then" lines carry their own mode and level.
    plan.set_tag("mode", "normal");
    plan.set_tag("level", "3");  // the last level played is not what the map opens
    struct step {
        const char* what;
        std::function<void()> act;
        std::vector<int> held;
    };
    // Choices never told differ from an empty list: the first lets every "then" line count, the
    // second rules out all those naming a level. With 1, 2 and 4 allowed, levels 1 and 2 add 11
    // and 12 to the shared 10 and the map's 14, while 4 has no line and adds nothing.
    const step steps[] = {
        {"no choices told: every level the table opens", [&] { plan.opened("map"); }, {10, 11, 12, 13, 14}},
        {"a new player: level 1 alone", [&] { plan.set_choices("level", {"1"}); }, {10, 11, 14}},
        {"a chapter opens two more", [&] { plan.set_choices("level", {"1", "2", "4"}); }, {10, 11, 12, 14}},
        {"leaving the map: its levels' first seconds go", [&] { plan.opened("menu"); }, {}},
        {"none open: the map's own", [&] {
             plan.set_choices("level", {});
             plan.opened("map");
         },
         {14}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(plan.held(), s.held) << s.what;
    }
    // Another slot's choices leave the levels' lines alone.
    plan.set_choices("level", {"2"});
    // The map is still open from the last step, so new choices take effect at once, without
    // opening it again. Level 2 gives 10 and 12 beside the map's 14.
    plan.set_choices("language", {"chinois"});
    EXPECT_EQ(plan.held(), (std::vector<int>{10, 12, 14}));
}

// A change counts as direct when a different screen opens without having been announced by
// coming(). The first screen opened has none before it and is not recorded either.
TEST_F(plan_fixture, RecordsTheScreensOpenedWithNoTransitionBeforeThem) {
    ASSERT_EQ(load(small_table), "");
    plan.set_tag("mode", "challenge");
    plan.opened("menu");
    plan.coming("map");
    plan.opened("map");   // by a transition
    plan.opened("game");  // at once
    plan.opened("game");  // the run again: no change of screen
    plan.coming("end");
    plan.opened("end");
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(plan.direct_changes().size(), 1u);
    EXPECT_EQ(plan.direct_changes()[0].from, "map");
    EXPECT_EQ(plan.direct_changes()[0].to, "game");
    const eng::texture_plan::tags mode{{"mode", "challenge"}};
    EXPECT_EQ(plan.direct_changes()[0].changed, mode);
}

// A missing file is not an error: the load returns an empty string and the plan stays inactive, so
// opening a screen sends nothing to the backend.
TEST_F(plan_fixture, NoTableNoPlanAndABadTableIsAnError) {
    EXPECT_EQ(plan.load((fs::temp_directory_path() / "marelle-no-such-table.txt").string(), sprites, fonts), "");
    EXPECT_FALSE(plan.active());
    plan.opened("menu");
    EXPECT_TRUE(backend.holds.empty()) << "no plan: everything stays as loaded";
    struct bad {
        const char* text;
        const char* error;
    };
    // The number in each message is the line at fault, counted from 1: in the second case the
    // first line is good and the bare "menu" gives ":2:".
    const bad cases[] = {
        {"menu spr_nowhere\n", ":1: no such image: spr_nowhere"},
        {"menu spr_a\nmenu\n", ":2: expected: [early] SCREEN"},
        {"menu spr_a extra\n", ":1: expected: [early] SCREEN"},
        {"menu:mode spr_a\n", ":1: expected: [early] SCREEN"},
        {"menu:=x spr_a\n", ":1: expected: [early] SCREEN"},
        {"then map\n", ":1: expected: then SCREEN SCREEN"},
        {"then map game:mode\n", ":1: expected: then SCREEN SCREEN"},
        {"early menu\n", ":1: expected: [early] SCREEN"},
    };
    for (const auto& c : cases) {
        const std::string err = load(c.text);
        // Searches for the expected text inside the message, so whatever else the message holds is
        // not pinned down.
        EXPECT_NE(err.find(c.error), std::string::npos) << c.text << " -> " << err;
    }
}

}  // namespace
