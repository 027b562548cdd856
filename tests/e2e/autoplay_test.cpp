// The built-in player wins every challenge level at every difficulty, which
// proves that every level can be won with four fingers, and plays the child
// track far past its drawn blocks. A player with a keyboard alone does as
// much: it reads the interactive state line and answers only with the lane
// keys, never with a finger.
#include <gtest/gtest.h>

#include <set>

#include "app/session.h"
#include "game/etat_global.h"
#include "levels/level_definition.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "run/moteur.h"

#include "../support/keyboard_player.h"
#include "app/input_script.h"

namespace {

// Members are destroyed in reverse order of declaration, so the session goes before the back ends
// whose addresses it was given. Keep s below draw, audio, store and services.
struct headless_game {
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    std::unique_ptr<marelle::app::session> s;
    std::unique_ptr<testing_support::keyboard_player> keyboard;

    // The built-in player, or the keyboard player.
    explicit headless_game(marelle::app::options o, bool by_keyboard = false) {
        o.headless = true;
        // Just one player drives a run: the session's own, or the keyboard player that step() asks
        // for input.
        o.autoplay = !by_keyboard;
        if (by_keyboard) keyboard = std::make_unique<testing_support::keyboard_player>();
        o.screen = "game";
        o.assets = MARELLE_ASSET_DIR;
        s = std::make_unique<marelle::app::session>(o, marelle::app::backends{&draw, &audio, &store, &services}, 720,
                                                    1280);
        // Recording is switched on before boot() so that the events of the start-up are kept too;
        // events() reads nothing but this record.
        s->runtime.trace.record_all(true);
        const std::string err = s->boot();
        // A constructor cannot hold an ASSERT, which returns from its function, so a failed boot
        // is noted and construction goes on.
        EXPECT_TRUE(err.empty()) << err;
    }
    // In a keyboard run the ASSERTs below leave this function alone, not the test. A caller that
    // loops must check HasFatalFailure() after the call, or it would go on stepping after a bad
    // line.
    void step() {
        if (!keyboard) return s->step();
        // One frame played by the keyboard player through an interactive line.
        marelle::app::script_line line;
        const auto err = marelle::app::parse_input_line(keyboard->next(s->state_line()), line);
        ASSERT_FALSE(err) << *err;
        ASSERT_FALSE(line.touch) << "the keyboard player sent a touch";
        ASSERT_TRUE(line.keys);
        s->step(nullptr, &*line.keys);
    }
    std::vector<std::string> events(const char* name) const {
        std::vector<std::string> out;
        // The closing quote belongs to the search text, so "lose" does not match an event whose
        // name merely starts that way.
        const std::string key = std::string("\"event\":\"") + name + "\"";
        for (const auto& e : s->runtime.trace.recorded())
            if (e.find(key) != std::string::npos) out.push_back(e);
        return out;
    }
};

// The event must contain the field, as its absence is not checked. std::stoi stops at the first
// character that is not a digit: from "ligne":12, it returns 12.
int field(const std::string& e, const char* name) {
    const std::string key = std::string("\"") + name + "\":";
    return std::stoi(e.substr(e.find(key) + key.size()));
}

void wins_the_level(int lvl, int difficulty, bool by_keyboard) {
    marelle::app::options o;
    o.mode = "challenge";
    o.lvl = lvl;
    o.difficulty = difficulty;
    headless_game g(o, by_keyboard);
    // Play ends at the first "cloud" or "lose" event; 30000 frames bound a run that reaches
    // neither, and the check for one cloud then fails.
    for (int f = 0; f < 30000 && g.events("cloud").empty() && g.events("lose").empty(); ++f) {
        g.step();
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(g.events("lose").empty()) << g.events("lose").front();
    ASSERT_EQ(g.events("cloud").size(), 1u);
    // A set, so that several steps on one row count once before the total is compared with the
    // steps of the level's blocks.
    std::set<int> rows;
    for (const auto& e : g.events("step")) rows.insert(field(e, "ligne"));
    EXPECT_EQ(static_cast<int>(rows.size()), marelle::count_steps(marelle::chal(lvl).ordre_blocs));
    EXPECT_EQ(marelle::eg().nbre_etoiles[static_cast<std::size_t>(lvl)], 3);
    if (g.keyboard) {
        EXPECT_LE(g.keyboard->most_keys, 4);
    }
}

// Test names may hold letters, digits and underscores, so the pair (7, 2) becomes
// level_7_difficulty_2.
std::string level_name(const ::testing::TestParamInfo<std::tuple<int, int>>& param_info) {
    return "level_" + std::to_string(std::get<0>(param_info.param)) + "_difficulty_" +
           std::to_string(std::get<1>(param_info.param));
}

class every_level : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(every_level, the_player_wins_it) { wins_the_level(std::get<0>(GetParam()), std::get<1>(GetParam()), false); }

TEST_P(every_level, the_keyboard_player_wins_it) {
    wins_the_level(std::get<0>(GetParam()), std::get<1>(GetParam()), true);
}

// Range leaves out its end: levels 1 to 29 with three difficulties give 87 pairs, and both tests
// above run on each pair.
INSTANTIATE_TEST_SUITE_P(levels, every_level, ::testing::Combine(::testing::Range(1, 30), ::testing::Values(0, 1, 2)),
                         level_name);

TEST(child_track, the_player_passes_row_3000_without_a_fault) {
    marelle::app::options o;
    o.mode = "child";
    headless_game g(o);
    int row = 0;
    for (long f = 0; f < 200000 && row < 3000; ++f) {
        g.step();
        ASSERT_TRUE(g.events("lose").empty()) << "frame " << f << ": " << g.events("lose").front();
        // With no moteur at hand, row keeps its last value and the loop goes on.
        if (auto* m = marelle::the_moteur()) row = m->ligne_a_toucher;
        // Emptied now and then so that the record does not grow through a run of up to 200000
        // frames. This must stay after the check for "lose", or a loss in this frame would be
        // wiped before it is seen.
        if (f % 2000 == 0) g.s->runtime.trace.clear_recorded();
    }
    EXPECT_GE(row, 3000);
    EXPECT_GT(marelle::eg().score_child_max, 2900);
}

TEST(child_track, the_keyboard_player_passes_row_500_without_a_fault) {
    marelle::app::options o;
    o.mode = "child";
    headless_game g(o, true);
    int row = 0;
    for (long f = 0; f < 60000 && row < 520; ++f) {
        g.step();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(g.events("lose").empty()) << "frame " << f << ": " << g.events("lose").front();
        if (auto* m = marelle::the_moteur()) row = m->ligne_a_toucher;
        if (f % 2000 == 0) g.s->runtime.trace.clear_recorded();
    }
    EXPECT_GE(row, 520);
}

}  // namespace
