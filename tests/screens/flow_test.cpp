// Start-up routing, the chalk transition's timing and strokes, and the view's
// fit to the display.
#include <algorithm>
#include <cmath>

#include "../support/draw_probe.h"
#include "../support/game_fixture.h"
#include "effects/transition.h"
#include "screens/challenge_1.h"

using namespace marelle;

namespace {

// These tests drive whole screens through the game fixture and count time in calls to step(), one
// render each. A screen is opened with open(), boot() or fade_to(), time is advanced, and the
// result is read from the current screen, the live transition entities, the quads of the last
// frame or the recorded sound events. The tables run their rows one after another in a single
// fixture, so rows that depend on a screen put back what the row before changed: boot() and a
// cleared store for start-up, room_int as the plain starting screen for fades.
struct flow : game_fixture {
    // From the start of the game, as the app opens it.
    void boot() {
        // Clears the language a previous boot in the same test may have left, so the choice can
        // come only from the store.
        eg().langue = langue_kind::rien;
        open("ini");
    }
    // Counts fade-ins and fade-outs alike.
    int transitions() { return rt.world.count<transition>(); }
};

}  // namespace

TEST_F(flow, start_up_routes_after_45_frames_without_a_fade) {
    struct row {
        const char* stored;  // nullptr: no progress at all
        const char* first_screen;
    };
    // A stored word that names no language, such as klingon, still leads to the menu; only a store
    // without any entry leads to the language choice.
    const row rows[] = {{nullptr, "init_langue"}, {"francais", "menu"}, {"chinois", "menu"}, {"klingon", "menu"}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.stored ? c.stored : "no progress");
        store.values.clear();
        if (c.stored) store.values[{"langue", "langue"}] = c.stored;
        boot();
        step(44);
        EXPECT_EQ(rt.screens.current(), "ini");
        step(1);
        EXPECT_EQ(rt.screens.current(), c.first_screen);
        // The menu opens with a fade-in of its own, so a count of zero can be asked only of the
        // language screen.
        if (std::string(c.first_screen) == "init_langue") {
            EXPECT_EQ(transitions(), 0);
        }
    }
}

TEST_F(flow, start_up_shows_the_logo_coming_up_on_the_ground_and_draws_no_random_number) {
    struct row {
        const char* stored;  // nullptr: no progress at all
        int logo_frame;      // English, French, Chinese; the game's own name before any choice
    };
    const row rows[] = {{nullptr, 1}, {"anglais", 0}, {"francais", 1}, {"chinois", 2}};
    draw_probe probe;
    rt.draw.set_backend(&probe);
    for (const auto& c : rows) {
        SCOPED_TRACE(c.stored ? c.stored : "no progress");
        store.values.clear();
        if (c.stored) store.values[{"langue", "langue"}] = c.stored;
        boot();
        // Taken after boot(), so random numbers drawn while the screen opens do not count; only
        // the 44 frames that follow must leave the generator untouched.
        const std::string random_before = rt.random.state();
        double alpha = 0;
        // 44 frames are the whole life of the start-up screen, since the 45th step routes away
        // from it. The logo must have reached full alpha by the last of them.
        for (int i = 0; i < 44; ++i) {
            step();
            const auto logos = probe.of("spr_logo");
            ASSERT_EQ(logos.size(), 1u) << "frame " << i;
            EXPECT_EQ(draw_probe::frame_of(logos[0], "spr_logo"), c.logo_frame) << "frame " << i;
            EXPECT_GE(logos[0].alpha, alpha) << "frame " << i;  // it comes up and stays
            EXPECT_GT(logos[0].alpha, 0.2) << "frame " << i;
            alpha = logos[0].alpha;
            EXPECT_FALSE(probe.of("spr_fond").empty()) << "frame " << i;
        }
        EXPECT_DOUBLE_EQ(alpha, 1);
        EXPECT_EQ(rt.random.state(), random_before);
    }
    // The probe is local to this test, so drawing goes back to the fixture's own backend before
    // the probe is destroyed.
    rt.draw.set_backend(&draw);
}

TEST_F(flow, the_transition_colours_are_drawn_once_per_launch_in_pale_violets) {
    boot();
    // A copy, so the comparison at the end is with the launch values and not with whatever the
    // state holds by then.
    const auto colours = eg().couleur;
    for (auto c : colours) {
        // Hue 180..210 of 255 with saturation 100 and value 250: blue-violet to mauve.
        EXPECT_EQ(eng::red_of(c) <= 250 && eng::blue_of(c) == 250, true);
        // In this range of hues green is the lowest channel, so it may equal red but not exceed
        // it.
        EXPECT_LT(eng::green_of(c), eng::red_of(c) + 1);
    }
    step(45);
    open("menu");
    open("room_quitter");
    EXPECT_EQ(eg().couleur, colours);
}

TEST_F(flow, a_fade_out_changes_screen_on_its_26th_render) {
    open("room_int");
    fade_to(ecran::room_quitter);
    for (int render = 1; render <= 25; ++render) {
        step();
        ASSERT_EQ(rt.screens.current(), "room_int") << render;
        // One more stroke each render, all 25 at the 25th.
        EXPECT_EQ(draw.quads_this_frame, render);
    }
    // The 26th render still shows all 25 strokes, so the screen changes while it is fully covered.
    step();
    EXPECT_EQ(draw.quads_this_frame, 25);
    EXPECT_EQ(rt.screens.current(), "room_quitter");
}

TEST_F(flow, a_fade_in_takes_34_renders_and_removes_itself) {
    open("room_int");
    fade_in();
    std::vector<long> shown;
    // 33 renders share the counts from 25 down to 1, so some counts must repeat. That is why the
    // order check below accepts equal neighbours. The 34th render draws nothing and the transition
    // is gone.
    for (int render = 1; render <= 33; ++render) {
        step();
        ASSERT_EQ(transitions(), 1) << render;
        shown.push_back(draw.quads_this_frame);
    }
    step();
    EXPECT_EQ(draw.quads_this_frame, 0);
    EXPECT_EQ(transitions(), 0);
    EXPECT_EQ(shown.front(), 25);
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(shown.back(), 1);
}

TEST_F(flow, side_by_side_fade_outs_the_first_to_finish_decides) {
    struct row {
        int first, second, frames_between;
        const char* lands_on;
    };
    // With 0 frames between them both fades end in the same step, and the one created first wins.
    const row rows[] = {
        {ecran::room_quitter, ecran::menu, 0, "room_quitter"},
        {ecran::menu, ecran::room_quitter, 0, "menu"},
        {ecran::room_end, ecran::room_quitter, 7, "room_end"},
    };
    for (const auto& c : rows) {
        open("room_int");
        fade_to(c.first);
        step(c.frames_between);
        fade_to(c.second);
        EXPECT_EQ(transitions(), 2);
        // Brings the first fade to its 26th render. With 7 frames between, 19 more steps end the
        // first while the second has had only 19 renders of its own.
        step(26 - c.frames_between);
        EXPECT_EQ(rt.screens.current(), c.lands_on);
    }
}

TEST_F(flow, strokes_fill_the_screen_in_a_serpentine_column_by_column) {
    // The stroke shown n-th, for each n, with its cell.
    std::vector<std::pair<int, int>> by_threshold(transition::strokes, {-1, -1});
    // Each cell must claim a threshold that is in range and still marked -1, so no two strokes
    // appear together. Order and colour are numbered differently: cell (1, 4) is shown at
    // threshold 5, right after (0, 4), but takes colour 5 * 1 + 4 = 9.
    for (int k = 0; k < transition::columns; ++k)
        for (int r = 0; r < transition::rows; ++r) {
            const int t = transition::threshold(k, r);
            ASSERT_GE(t, 0);
            ASSERT_LT(t, transition::strokes);
            EXPECT_EQ(by_threshold[std::size_t(t)].first, -1) << "two strokes share threshold " << t;
            by_threshold[std::size_t(t)] = {k, r};
            EXPECT_EQ(transition::colour_index(k, r), 5 * k + r);
        }
    // Up the first column, down the second, ... each next stroke touches the last.
    EXPECT_EQ(by_threshold[0], std::make_pair(0, 0));
    EXPECT_EQ(by_threshold[5], std::make_pair(1, 4));
    EXPECT_EQ(by_threshold[24], std::make_pair(4, 4));
    // A distance of exactly 1 means the two cells share a side; a diagonal step or a jump back to
    // the foot of a column would give more.
    for (std::size_t n = 1; n < by_threshold.size(); ++n) {
        auto [k0, r0] = by_threshold[n - 1];
        auto [k1, r1] = by_threshold[n];
        EXPECT_EQ(std::abs(k1 - k0) + std::abs(r1 - r0), 1) << n;
    }
}

TEST_F(flow, the_view_fits_every_display) {
    struct row {
        int w, h;
        double height, offset;
        double port_x, port_y, port_w;  // where the view lands, in pixels
    };
    // The width is always 768 units and the height follows the display between 1024 and 1792. For
    // 900x1600 that is 768 * 1600 / 900 = 1365.33, and the offset is half of what exceeds 1024,
    // 170.67. At 1080x3000 the height stops at 1792 units, or 2520 pixels, leaving 240 above and
    // below. At 1920x1080 the height stays 1024, so the column is 1080 * 768 / 1024 = 810 pixels
    // wide with 555 on each side.
    const row rows[] = {
        {768, 1024, 1024, 0, 0, 0, 768},                       // the design: 3:4
        {900, 1600, 1365.0 + 1.0 / 3, 170.0 + 2.0 / 3, 0, 0, 900},  // 9:16
        {1080, 2520, 1792, 384, 0, 0, 1080},                   // 9:21, the tallest laid out
        {1080, 3000, 1792, 384, 0, 240, 1080},                 // taller: letterboxed
        {1920, 1080, 1024, 0, 555, 0, 810},                    // landscape: a portrait column
        {1000, 1000, 1024, 0, 125, 0, 750},                    // square
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt.view.adapt(c.w, c.h);
        EXPECT_NEAR(rt.view.width, 768, 1e-9);
        EXPECT_NEAR(rt.view.height, c.height, 1e-9);
        EXPECT_NEAR(rt.view.port_height, c.height, 1e-9);
        EXPECT_NEAR(rt.view.port_offset, c.offset, 1e-9);
        EXPECT_NEAR(rt.view.port_px_x, c.port_x, 1e-9);
        EXPECT_NEAR(rt.view.port_px_y, c.port_y, 1e-9);
        EXPECT_NEAR(rt.view.port_px_w, c.port_w, 1e-9);
        // A touch at the port's corners lands on the view's corners.
        EXPECT_NEAR(rt.view.to_units_x(c.port_x), 0, 1e-9);
        EXPECT_NEAR(rt.view.to_units_y(c.port_y), 0, 1e-9);
        EXPECT_NEAR(rt.view.to_units_x(c.port_x + c.port_w), 768, 1e-9);
        EXPECT_NEAR(rt.view.to_units_y(c.port_y + rt.view.port_px_h), c.height, 1e-9);
    }
}

TEST_F(flow, every_screen_opens_with_its_sounds_and_fade) {
    struct row {
        const char* screen;
        bool fade;
        std::vector<std::string> sounds;  // "name action" in order
    };
    const row rows[] = {
        {"init_langue", false, {}},
        {"menu", true, {"cour_recre stop", "musique stop", "musique loop"}},
        {"challenge_1", true, {"cour_recre loop"}},
        {"room_quitter", true, {}},
        {"room_end", true, {"cour_recre stop", "musique loop"}},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.screen);
        open("room_int");
        // Drops the events recorded while room_int opened, so only the sounds of the screen under
        // test are compared.
        rt.trace.clear_recorded();
        open(c.screen);
        EXPECT_EQ(transitions(), c.fade ? 1 : 0);
        if (c.fade) {
            EXPECT_EQ(rt.world.first<transition>()->fade, fade_kind::in);
        }
        std::vector<std::string> sounds;
        for (const auto& e : events("sound")) {
            // Cuts a string value out of an event's text. The 4 counts the two quotes around the
            // key, the colon and the quote that opens the value, so for name the value starts 8
            // characters after the match. The key must be present with a string value.
            auto field = [&](const std::string& k) {
                auto at = e.find("\"" + k + "\":\"") + k.size() + 4;
                return e.substr(at, e.find('"', at) - at);
            };
            sounds.push_back(field("name") + " " + field("action"));
        }
        EXPECT_EQ(sounds, c.sounds);
    }
    // Read after the last row: the music was last looped by room_end, the ambience by challenge_1.
    EXPECT_NEAR(audio.gain["musique"], 0.9, 1e-9);
    EXPECT_NEAR(audio.gain["cour_recre"], gain_cour_recre, 1e-9);
}

TEST_F(flow, the_level_map_adds_an_ambience_playback_at_each_visit) {
    open("challenge_1");
    open("room_int");
    open("challenge_1");
    EXPECT_EQ(audio.plays["cour_recre"], 2);
}

TEST_F(flow, a_run_opens_with_a_fade_only_when_it_is_no_retry) {
    // The flag is set before the run opens, because opening it is what decides on the fade: 0
    // gives one transition, 1 none.
    for (int premiere_partie : {0, 1}) {
        eg().premiere_partie = premiere_partie;
        start_game({1});
        EXPECT_EQ(transitions(), premiere_partie == 0 ? 1 : 0) << premiere_partie;
    }
}

TEST_F(flow, every_screen_opens_with_the_view_at_its_origin) {
    for (const char* to : {"menu", "game", "room_quitter", "room_end"}) {
        open("room_int");
        // Both values start away from zero, so the zeros checked below can come only from the
        // change of screen.
        rt.view.top = 2400;  // as the level map leaves it
        rt.view.x = 12;
        rt.screens.go_to(to);
        step();
        EXPECT_EQ(rt.screens.current(), to);
        EXPECT_DOUBLE_EQ(rt.view.top, 0) << to;
        EXPECT_DOUBLE_EQ(rt.view.x, 0) << to;
    }
}
