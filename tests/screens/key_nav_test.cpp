// Every screen by keyboard: the focus ring's order, Enter on the focused
// control, Escape as the way back, P and M, and the ring hidden by a touch.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "effects/transition.h"
#include "engine/keys.h"
#include "levels/progress.h"
#include "run/compteur.h"
#include "run/fenetre_score.h"
#include "run/run_state.h"
#include "screens/bouton_lvl.h"
#include "screens/keys_page.h"
#include "screens/map_layout.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"
#include "game/etat_global.h"
#include "game/key_config.h"
#include "game/texts.h"
#include "game/words.h"
#include "../support/draw_probe.h"
#include "../support/game_fixture.h"
#include "../support/learnt_layout.h"

namespace {

struct key_nav : game_fixture {
    // A key down in one frame and up in the next.
    void key(int code) {
        rt.keys.set_exact({code});
        step();
        rt.keys.set_exact({});
        step();
    }
    std::string focused() {
        eng::entity* e = rt.key_nav.focused(rt.world);
        return e ? e->kind() : "";
    }
    void open_menu() {
        open("menu");
        step(60);
    }
    // The options window over the menu, opened by keys or by a finger.
    void open_options(bool by_keys) {
        open_menu();
        if (by_keys) press_by_keys("bouton_options");
        else tap<marelle::bouton_options>();
        step(30);
    }
    // Tab until the control of that kind has the focus, then Enter.
    void press_by_keys(const char* kind) {
        for (int i = 0; i < 12 && focused() != kind; ++i) key(eng::key::tab);
        ASSERT_EQ(focused(), kind);
        key(eng::key::enter);
    }
    // The kinds the ring visits, Tab after Tab, from the first.
    std::vector<std::string> ring_order(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            key(eng::key::tab);
            out.push_back(focused());
        }
        return out;
    }
    // The focused control: a level's number, else its kind.
    std::string focused_level() {
        const auto* b = dynamic_cast<const marelle::bouton_lvl*>(rt.key_nav.focused(rt.world));
        return b ? std::to_string(b->lvl) : focused();
    }
    // The screen a fade started now is going to (-1: none).
    int fading_to() {
        int dest = -1;
        rt.world.each<marelle::transition>([&](marelle::transition& t) {
            if (t.room_dest >= 0) dest = t.room_dest;
        });
        return dest;
    }
};

TEST_F(key_nav, the_ring_visits_each_screens_controls_in_reading_order) {
    struct screen_case {
        const char* screen;
        std::vector<std::string> order;
    };
    const screen_case cases[] = {
        {"init_langue", {"drapeau_anglais", "drapeau_chinois", "drapeau_francais", "drapeau_anglais"}},
        {"menu",
         {"bouton_challenge_mode", "bouton_child_mode", "bouton_options", "bouton_normal_mode", "bouton_exit",
          "bouton_challenge_mode"}},
        {"room_quitter", {"bouton_non_quitter", "bouton_oui_quitter", "bouton_oui_quitter_eval", "bouton_non_quitter"}},
    };
    for (const auto& c : cases) {
        open(c.screen);
        step(60);
        EXPECT_EQ(ring_order(static_cast<int>(c.order.size())), c.order) << c.screen;
        EXPECT_TRUE(rt.key_nav.ring_shown());
        // Shift+Tab and the arrows go back.
        rt.keys.set_exact({225, eng::key::tab});
        step();
        rt.keys.set_exact({});
        step();
        EXPECT_EQ(focused(), c.order[c.order.size() - 2]) << c.screen;
        key(eng::key::up);
        EXPECT_EQ(focused(), c.order[c.order.size() - 3]) << c.screen;
    }
}

TEST_F(key_nav, the_map_visits_only_open_levels_and_brings_them_into_view) {
    // Chapter 2 open (level 1 won with two stars), none of its levels won.
    marelle::eg().challenge_level_unlock = 2;
    marelle::eg().nbre_etoiles = {};
    marelle::eg().nbre_etoiles[1] = 2;
    open("challenge_1");
    step(60);
    int open_levels = 0, closed = 0;
    rt.world.each<marelle::bouton_lvl>([&](marelle::bouton_lvl& b) { (b.open() ? open_levels : closed) += 1; });
    ASSERT_EQ(open_levels, 4);
    ASSERT_GT(closed, 0);
    // From level 2, the next to play, the open levels from the top of the map
    // down (4 3 2 1, each a row higher than the one before it), then the two
    // controls below them.
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        key(eng::key::tab);
        seen.push_back(focused_level());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1", "bouton_home_2", "bouton_difficulte", "4", "3", "2"}));
    key(eng::key::down);
    const eng::entity* lvl = rt.key_nav.focused(rt.world);
    ASSERT_NE(lvl, nullptr);
    EXPECT_GE(lvl->y, rt.view.top);
    EXPECT_LE(lvl->y, rt.view.top + rt.view.height);
}

// The ring's first place on the map is the level a player plays next: the
// first open level not yet won, else the first of the newest chapter short of
// three stars (its stars open the next chapter), else the newest; in view.
TEST_F(key_nav, the_maps_ring_starts_on_the_level_to_play_next) {
    struct progress_case {
        const char* name;
        int unlocked;
        std::vector<std::pair<int, int>> stars;  // level, stars
        int first;
    };
    // Chapters 1 to 4 won with two stars a level (levels 1 to 10; seven stars
    // open each chapter, so one of each three has three).
    std::vector<std::pair<int, int>> to_chapter_4 = {{1, 2}};
    for (int l = 2; l <= 10; ++l) to_chapter_4.push_back({l, l % 3 == 0 ? 3 : 2});
    std::vector<std::pair<int, int>> every_level_three;
    for (int l = 1; l <= 29; ++l) every_level_three.push_back({l, 3});
    const progress_case cases[] = {
        {"a first visit", 1, {}, 1},
        {"level 1 won with one star", 1, {{1, 1}}, 1},
        {"chapter 2 just opened", 2, {{1, 2}}, 2},
        {"level 2 won", 2, {{1, 2}, {2, 1}}, 3},
        {"level 3 left for level 4", 2, {{1, 2}, {2, 1}, {4, 2}}, 3},
        {"chapter 2 won, a star short of chapter 3", 2, {{1, 2}, {2, 3}, {3, 1}, {4, 2}}, 3},
        {"chapter 5 just opened", 5, to_chapter_4, 11},
        {"every level at three stars", 11, every_level_three, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt.world.clear();
        auto& g = marelle::eg();
        g.challenge_level_unlock = c.unlocked;
        g.animatique = 0;
        g.nbre_etoiles = {};
        for (const auto& [level, n] : c.stars) g.nbre_etoiles[static_cast<std::size_t>(level)] = n;
        open("challenge_1");
        step(30);
        ASSERT_EQ(g.challenge_level_unlock, c.unlocked) << "a case that opens a chapter";
        key(eng::key::tab);
        EXPECT_EQ(focused_level(), std::to_string(c.first));
        const eng::entity* e = rt.key_nav.focused(rt.world);
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->y - marelle::map::button_radius, rt.view.top);
        EXPECT_LE(e->y + marelle::map::button_radius, rt.view.top + rt.view.height);
    }
}

TEST_F(key_nav, enter_presses_the_focused_control) {
    open("menu");
    step(60);
    key(eng::key::tab);
    ASSERT_EQ(focused(), "bouton_challenge_mode");
    key(eng::key::enter);
    EXPECT_EQ(fading_to(), marelle::ecran::challenge_1);
}

TEST_F(key_nav, escape_is_the_way_back_on_each_screen) {
    // The menu asks whether to leave.
    open("menu");
    step(60);
    key(eng::key::escape);
    EXPECT_EQ(fading_to(), marelle::ecran::room_quitter);
    // The options window closes.
    open("menu");
    step(60);
    key(eng::key::tab);
    key(eng::key::tab);
    key(eng::key::tab);
    ASSERT_EQ(focused(), "bouton_options");
    key(eng::key::enter);
    ASSERT_EQ(rt.world.count<marelle::fenetre_options>(), 1);
    key(eng::key::escape);
    EXPECT_EQ(rt.world.count<marelle::fenetre_options>(), 0);
    EXPECT_EQ(fading_to(), -1);
    // The map goes to the menu; the quit screen stays.
    open("challenge_1");
    step(60);
    key(eng::key::escape);
    EXPECT_EQ(fading_to(), marelle::ecran::menu);
    open("room_quitter");
    step(60);
    key(eng::key::escape);
    EXPECT_EQ(fading_to(), marelle::ecran::menu);
}

TEST_F(key_nav, escape_and_p_pause_a_run_and_take_it_up_through_the_countdown) {
    for (int code : {int(eng::key::escape), int(eng::key::p)}) {
        start_game({1, 0});
        start_run();
        step(20);
        key(code);
        EXPECT_EQ(marelle::eg().pause, 1) << eng::key_name(code);
        EXPECT_EQ(rt.world.count<marelle::compteur>(), 0);
        key(code);
        EXPECT_EQ(rt.world.count<marelle::compteur>(), 1) << eng::key_name(code);
        step(200);
        EXPECT_EQ(marelle::eg().pause, 0) << eng::key_name(code);
    }
}

TEST_F(key_nav, m_mutes_and_unmutes_every_sound_and_the_choice_is_kept) {
    rt.key_nav.global_key = [](int) { marelle::couper_son(!eng::rt().audio.muted()); };
    for (const char* screen : {"menu", "challenge_1"}) {
        open(screen);
        step(5);
        key(eng::key::m);
        EXPECT_TRUE(rt.audio.muted()) << screen;
        EXPECT_EQ((store.values[{"son", "muet"}]), "1") << screen;
        key(eng::key::m);
        EXPECT_FALSE(rt.audio.muted()) << screen;
        EXPECT_EQ((store.values[{"son", "muet"}]), "0") << screen;
    }
}

// M says what it did in a short sign over the screen, in the player's
// language, that goes after about a second.
TEST_F(key_nav, m_shows_a_short_sign_of_the_sound_that_goes) {
    rt.key_nav.global_key = [](int) { marelle::basculer_son_au_clavier(); };
    struct sign_case {
        const char* screen;
        marelle::langue_kind l;
    };
    const sign_case cases[] = {{"menu", marelle::langue_kind::francais},
                               {"challenge_1", marelle::langue_kind::anglais},
                               {"menu", marelle::langue_kind::chinois}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        marelle::eg().langue = c.l;
        open(c.screen);
        step(5);
        EXPECT_EQ(rt.notice.strength(rt.frame), 0);
        key(eng::key::m);
        ASSERT_TRUE(rt.audio.muted());
        EXPECT_EQ(rt.notice.words(), marelle::text(marelle::text_id::signe_son_coupe, c.l));
        EXPECT_EQ(rt.notice.strength(rt.frame), 1);
        key(eng::key::m);
        ASSERT_FALSE(rt.audio.muted());
        EXPECT_EQ(rt.notice.words(), marelle::text(marelle::text_id::signe_son_remis, c.l));
        // It fades, then is gone.
        step(eng::notice::hold_frames + eng::notice::fade_frames / 2);
        const double fading = rt.notice.strength(rt.frame);
        EXPECT_GT(fading, 0);
        EXPECT_LT(fading, 1);
        step(eng::notice::fade_frames);
        EXPECT_EQ(rt.notice.strength(rt.frame), 0);
    }
}

TEST_F(key_nav, a_touch_hides_the_ring_and_a_key_shows_it_where_it_was) {
    open("menu");
    step(60);
    key(eng::key::tab);
    key(eng::key::tab);
    ASSERT_EQ(focused(), "bouton_child_mode");
    touch({{0, 5, 5}});
    lift_all();
    EXPECT_FALSE(rt.key_nav.ring_shown());
    // The first key shows the ring again without moving it.
    key(eng::key::tab);
    EXPECT_TRUE(rt.key_nav.ring_shown());
    EXPECT_EQ(focused(), "bouton_child_mode");
}

TEST_F(key_nav, a_new_screen_starts_with_the_ring_hidden_so_a_runs_space_plays_the_lane) {
    // The map left by Enter, with the ring shown: in the run Space is the
    // middle lane, never the pause control's press.
    open("menu");
    step(60);
    key(eng::key::tab);
    ASSERT_TRUE(rt.key_nav.ring_shown());
    start_game({1, 0});
    start_run();
    step(20);
    EXPECT_FALSE(rt.key_nav.ring_shown());
    key(eng::key::space);
    key(eng::key::space);
    EXPECT_EQ(marelle::eg().pause, 0);
}

// The windows over a screen: each has its own ring, and Escape presses its
// way back (the reset question's No, the paused run's resume, the won run's
// map), never the screen's below.
TEST_F(key_nav, each_window_has_its_own_ring_and_way_back) {
    auto options = [&] {
        open("menu");
        step(60);
        press_by_keys("bouton_options");
        step(30);
    };
    struct window_case {
        const char* what;
        std::function<void()> open_it;
        std::vector<std::string> order;
        std::function<void()> after_escape;  // checks what Escape did
    };
    const window_case cases[] = {
        {"the options window", options,
         // The sound and the close control on the top row, the flags, then the rows below.
         {"bouton_son", "bouton_fermer_options", "drapeau_anglais", "drapeau_chinois", "drapeau_francais",
          "bouton_reset", "bouton_eval", "bouton_exporter", "bouton_touches", "bouton_importer", "bouton_son"},
         [&] {
             EXPECT_EQ(rt.world.count<marelle::fenetre_options>(), 0);
             EXPECT_EQ(fading_to(), -1);
         }},
        {"the reset question",
         [&] {
             options();
             press_by_keys("bouton_reset");
             step(30);
         },
         {"bouton_oui", "bouton_non", "bouton_oui"},
         [&] {
             // No: the question closes, the options window stays.
             EXPECT_EQ(rt.world.count<marelle::fenetre_options>(), 1);
             EXPECT_EQ(rt.world.count<marelle::etes_vous_sur>(), 0);
             EXPECT_EQ(fading_to(), -1);
         }},
        {"the end screen",
         [&] {
             open("room_end");
             step(60);
         },
         {"bouton_menu_challenge_end", "bouton_menu_challenge_end"},
         [&] { EXPECT_EQ(fading_to(), marelle::ecran::challenge_1); }},
        {"the pause window",
         [&] {
             start_game({1, 0});
             start_run();
             step(20);
             key(eng::key::p);
             ASSERT_EQ(marelle::eg().pause, 1);
         },
         {"bouton_pause", "bouton_home", "bouton_menu_challenge", "bouton_rate", "bouton_pause"},
         [&] {
             EXPECT_EQ(rt.world.count<marelle::compteur>(), 1);
             EXPECT_EQ(fading_to(), -1);
         }},
        {"the score window",
         [&] {
             start_game({1, 0});
             start_run();
             step(20);
             marelle::current_run()->win();
             for (int i = 0; i < 400 && rt.world.count<marelle::fenetre_score>() == 0; ++i) step();
             step(120);
         },
         {"bouton_home", "bouton_menu_challenge", "bouton_rate", "bouton_home"},
         [&] {
             step(2);
             EXPECT_EQ(rt.screens.current(), "challenge_1");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open_it();
        // A window opened by a key has the ring on its first control at once.
        std::vector<std::string> seen;
        if (rt.key_nav.ring_shown()) seen.push_back(focused());
        for (const auto& k : ring_order(static_cast<int>(c.order.size() - seen.size()))) seen.push_back(k);
        EXPECT_EQ(seen, c.order);
        key(eng::key::escape);
        c.after_escape();
    }
}

// A window closed gives the ring back to the control that opened it, as a
// dialog does: the menu's gear, the options' Keys and reset controls.
TEST_F(key_nav, a_closed_window_gives_the_ring_back_to_the_control_that_opened_it) {
    const auto menu = [&] { open_menu(); };
    const auto options = [&] { open_options(true); };
    struct window_case {
        const char* what;
        std::function<void()> before;  // the screen, up to the opener
        const char* opener;
        const char* first_inside;  // where the ring stands as the window opens
        std::function<void()> close;
    };
    const window_case cases[] = {
        {"the options window by Escape", menu, "bouton_options", "bouton_son", [&] { key(eng::key::escape); }},
        {"the keys page by Escape", options, "bouton_touches", "bouton_fermer_touches",
         [&] { key(eng::key::escape); }},
        {"the keys page by its close control", options, "bouton_touches", "bouton_fermer_touches",
         [&] { key(eng::key::enter); }},
        {"the reset question's No", options, "bouton_reset", "bouton_oui", [&] { press_by_keys("bouton_non"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        press_by_keys(c.opener);
        step(30);
        EXPECT_TRUE(rt.key_nav.ring_shown());
        EXPECT_EQ(focused(), c.first_inside);
        c.close();
        step(30);
        EXPECT_TRUE(rt.key_nav.ring_shown());
        EXPECT_EQ(focused(), c.opener);
        // And Tab goes on from there, as from any control.
        const std::vector<eng::entity*> order = rt.key_nav.order(rt.world);
        const auto at = std::find(order.begin(), order.end(), rt.key_nav.focused(rt.world));
        ASSERT_NE(at, order.end());
        key(eng::key::tab);
        EXPECT_EQ(rt.key_nav.focused(rt.world), at + 1 == order.end() ? order.front() : *(at + 1));
    }
    // Closed by a finger, the window still gives the focus back: the next key
    // shows the ring on the keys control.
    options();
    press_by_keys("bouton_touches");
    step(30);
    tap<marelle::bouton_fermer_touches>();
    step(30);
    EXPECT_FALSE(rt.key_nav.ring_shown());
    key(eng::key::tab);
    EXPECT_TRUE(rt.key_nav.ring_shown());
    EXPECT_EQ(focused(), "bouton_touches");
}

// A window opened by the mouse or a finger gives the focus back to the control
// that opened it just as one opened by a key: closed by Escape, the ring stays
// hidden, and the next key shows it on that control, never on the first one.
TEST_F(key_nav, a_window_opened_by_a_finger_gives_the_ring_back_to_its_opener) {
    const auto menu = [&] { open_menu(); };
    const auto options_by_finger = [&] { open_options(false); };
    struct window_case {
        const char* what;
        std::function<void()> before;  // the screen, up to the opener
        std::function<void()> tap_opener;
        const char* opener;
    };
    const window_case cases[] = {
        {"the options window from the gear", menu, [&] { tap<marelle::bouton_options>(); }, "bouton_options"},
        {"the keys page of a window opened by a finger", options_by_finger,
         [&] { tap<marelle::bouton_touches>(); }, "bouton_touches"},
        // The ring on the window's first control, then the mouse takes over.
        {"the keys page of a window opened by a key",
         [&] {
             open_options(true);
             ASSERT_EQ(focused(), "bouton_son");
         },
         [&] { tap<marelle::bouton_touches>(); }, "bouton_touches"},
        {"the reset question", options_by_finger, [&] { tap<marelle::bouton_reset>(); }, "bouton_reset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        c.tap_opener();
        step(30);
        EXPECT_FALSE(rt.key_nav.ring_shown());
        key(eng::key::escape);
        step(30);
        EXPECT_FALSE(rt.key_nav.ring_shown());
        key(eng::key::tab);
        EXPECT_TRUE(rt.key_nav.ring_shown());
        EXPECT_EQ(focused(), c.opener);
    }
    // A tap on no control leaves the focus where the keys left it, and so
    // does a finger that goes down on one control and up on another.
    open_options(true);
    key(eng::key::tab);
    ASSERT_EQ(focused(), "bouton_fermer_options");
    tap(384, 5);
    key(eng::key::tab);
    EXPECT_EQ(focused(), "bouton_fermer_options");
    const marelle::bouton_eval* rate = rt.world.first<marelle::bouton_eval>();
    const marelle::bouton_exporter* out = rt.world.first<marelle::bouton_exporter>();
    ASSERT_TRUE(rate && out);
    touch({{0, rate->x, rate->y}});
    touch({{0, out->x, out->y}});
    lift_all();
    key(eng::key::tab);
    EXPECT_EQ(focused(), "bouton_fermer_options");
}

}  // namespace

// Escape in every state of a run does what a player going back expects: it
// pauses a run in play and takes a paused one up again, and where the run
// offers no control for it (a first run before its start, a lost run, a won
// run gliding to its window) it goes back where the run came from, as the
// score window's level map control or a child run's home control do.
TEST_F(key_nav, escape_has_a_way_back_in_every_state_of_a_run) {
    using marelle::run_phase;
    using marelle::mode_kind;
    const std::string map = "challenge_1", menu = "menu";
    struct state_case {
        const char* what;
        mode_kind mode;
        std::function<void()> reach;
        run_phase phase;
        // What Escape did: a screen reached, else the phase the run is in.
        std::string screen;
        run_phase after;
    };
    auto lose = [this] {
        start_run();
        step(20);
        marelle::current_run()->lose(6);
        step(30);
    };
    auto won = [this] {
        start_run();
        step(20);
        marelle::current_run()->win();
        step(10);
    };
    const state_case cases[] = {
        {"a first run before its start", mode_kind::challenge, [] {}, run_phase::waiting, map, {}},
        {"a first child run before its start", mode_kind::child, [] {}, run_phase::waiting, menu, {}},
        {"a run retried, under its score window",
         mode_kind::challenge,
         [this] {
             marelle::eg().premiere_partie = 1;
             start_game({1, 0});
             step(5);
             ASSERT_EQ(rt.world.count<marelle::fenetre_score>(), 1);
         },
         run_phase::waiting, map, {}},
        {"a run in play", mode_kind::challenge, [this] { start_run(); step(20); }, run_phase::playing, "",
         run_phase::paused},
        {"a paused run", mode_kind::challenge,
         [this] {
             start_run();
             step(20);
             key(eng::key::p);
         },
         run_phase::paused, "", run_phase::counting_down},
        {"a run counting down", mode_kind::challenge,
         [this] {
             start_run();
             step(20);
             key(eng::key::p);
             key(eng::key::p);
         },
         run_phase::counting_down, "", run_phase::paused},
        {"a won run gliding to its window", mode_kind::challenge, won, run_phase::won, map, {}},
        {"a won run's score window", mode_kind::challenge,
         [&] {
             won();
             for (int i = 0; i < 400 && rt.world.count<marelle::fenetre_score>() == 0; ++i) step();
         },
         run_phase::won, map, {}},
        {"a lost run", mode_kind::challenge, lose, run_phase::lost, map, {}},
        {"a lost child run", mode_kind::child, lose, run_phase::lost, menu, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        marelle::reset_etat_global();
        marelle::eg().langue = marelle::langue_kind::anglais;
        start_game({1, 0}, 1, c.mode);
        step(5);
        c.reach();
        ASSERT_EQ(marelle::current_run()->phase(), c.phase);
        key(eng::key::escape);
        if (c.screen.empty()) {
            ASSERT_NE(marelle::current_run(), nullptr);
            EXPECT_EQ(marelle::current_run()->phase(), c.after);
            continue;
        }
        // The level map is reached at once, the menu through a fade.
        for (int i = 0; i < 120 && rt.screens.current() != c.screen; ++i) step();
        EXPECT_EQ(rt.screens.current(), c.screen);
    }
}

namespace {

// sRGB colours as a display mixes them, and their WCAG contrast.
struct colour {
    double r, g, b;
};
colour of(eng::rgb c) { return {double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)}; }
colour over(colour top, double a, colour under) {
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a)};
}
double luminance(colour c) {
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(colour a, colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// The ring as drawn: what key_nav draws over a frame, alone.
struct ring_drawn : key_nav {
    draw_probe probe;
    void SetUp() override {
        key_nav::SetUp();
        rt.draw.set_backend(&probe);
    }
    std::vector<draw_probe::fill> ring() {
        probe.fills.clear();
        rt.key_nav.draw(rt.world, rt.draw);
        return probe.fills;
    }
    // Tab after Tab, each control the focus visits on the screen as it stands.
    void each_focused(const std::function<void(const eng::entity&)>& f) {
        const std::size_t n = rt.key_nav.order(rt.world).size();
        ASSERT_GT(n, 0u);
        for (std::size_t i = 0; i < n; ++i) {
            key(eng::key::tab);
            const eng::entity* e = rt.key_nav.focused(rt.world);
            ASSERT_NE(e, nullptr);
            f(*e);
        }
    }
};

// The ring must part from whatever it is drawn on: the grounds under it on
// the screens and windows (as measured in their screenshots), and every grey
// from black to white. Across one side of the ring, at least 2 units (a line
// 2 pixels thick on a phone) must stand 3:1 or more from the ground.
TEST_F(ring_drawn, reads_on_every_ground_it_can_sit_on) {
    open("menu");
    step(60);
    key(eng::key::tab);
    const eng::entity* e = rt.key_nav.focused(rt.world);
    ASSERT_NE(e, nullptr);
    const auto fills = ring();
    ASSERT_FALSE(fills.empty());
    double left = 1e9;
    for (const auto& f : fills) left = std::min(left, f.x1);
    struct ground_case {
        const char* what;
        eng::rgb ground;
    };
    std::vector<ground_case> grounds = {
        {"the score, pause and try-again windows", 0xF8F4E9},
        {"the run's asphalt", 0x373C44},
        {"the menu's board", 0x363A42},
        {"the options window", 0x3A5A45},
        {"the map's chapter cards", 0x695C6D},
        {"a blue button", 0x5E8FCB},
        {"a yellow glow", 0xFFE27A},
    };
    for (int v = 0; v <= 0xFF; v += 0x11) grounds.push_back({"a grey", eng::rgb(v * 0x010101)});
    const double y = e->y;
    for (const auto& g : grounds) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", unsigned(g.ground));
        SCOPED_TRACE(std::string(g.what) + " " + hex);
        double standing = 0;
        // Tenths of a unit from the ring's outer edge in, to the control.
        for (double x = left + 0.05; x < left + 20; x += 0.1) {
            colour c = of(g.ground);
            for (const auto& f : fills)
                if (x >= f.x1 && x < f.x2 && y >= f.y1 && y < f.y2) c = over(of(f.colour), f.alpha, c);
            if (contrast(c, of(g.ground)) >= 3) standing += 0.1;
        }
        EXPECT_GE(standing, 2.0);
    }
}

// The ring stays inside the view around every control the focus visits,
// those at its edges too, on the display shapes the game is laid out for
// and beyond them (a landscape display frames a portrait column).
TEST_F(ring_drawn, stays_inside_the_view_around_every_control_on_every_display_shape) {
    struct scene_case {
        const char* what;
        std::function<void()> open_it;
    };
    const scene_case scenes[] = {
        {"the menu", [this] { open("menu"); step(60); }},
        {"the level map", [this] { marelle::eg().challenge_level_unlock = 11; open("challenge_1"); step(60); }},
        {"the language screen", [this] { open("init_langue"); step(60); }},
        {"the quit screen", [this] { open("room_quitter"); step(60); }},
        {"a run in play", [this] { start_game({1, 0}); start_run(); step(20); }},
        {"a child run", [this] { start_game({1, 0}, 1, marelle::mode_kind::child); step(20); }},
        {"the pause window", [this] { start_game({1, 0}); start_run(); step(20); key(eng::key::p); }},
    };
    const std::pair<int, int> displays[] = {{720, 1280}, {1080, 2520}, {768, 1024}, {1920, 1080}, {600, 1600}};
    for (const auto& [w, h] : displays)
        for (const auto& s : scenes) {
            SCOPED_TRACE(std::string(s.what) + " on " + std::to_string(w) + "x" + std::to_string(h));
            marelle::reset_etat_global();
            marelle::eg().langue = marelle::langue_kind::anglais;
            rt.view.adapt(w, h);
            s.open_it();
            each_focused([&](const eng::entity& c) {
                const eng::entity* e = &c;
                const auto& v = rt.view;
                const auto fills = ring();
                ASSERT_FALSE(fills.empty()) << e->kind();
                double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
                for (const auto& f : fills) {
                    EXPECT_GE(f.x1, v.x - 1e-9) << e->kind();
                    EXPECT_LE(f.x2, v.x + v.width + 1e-9) << e->kind();
                    EXPECT_GE(f.y1, v.top - 1e-9) << e->kind();
                    EXPECT_LE(f.y2, v.top + v.height + 1e-9) << e->kind();
                    x1 = std::min(x1, f.x1), y1 = std::min(y1, f.y1);
                    x2 = std::max(x2, f.x2), y2 = std::max(y2, f.y2);
                }
                // Still a ring around the control: its centre inside, with room.
                EXPECT_LT(x1 + 15, e->x) << e->kind();
                EXPECT_GT(x2 - 15, e->x) << e->kind();
                if (e->y >= v.top && e->y <= v.top + v.height) {
                    EXPECT_LT(y1 + 15, e->y) << e->kind();
                    EXPECT_GT(y2 - 15, e->y) << e->kind();
                }
            });
        }
}

// The ring around a control covers no other text: no heading, no other
// control's label, no line of a window, in any language, on every screen
// and window the focus visits (a control's own label lies inside its ring).
TEST_F(ring_drawn, covers_no_text_but_its_own_controls_on_any_screen_in_any_language) {
    const auto options = [this] {
        open("menu");
        step(60);
        tap<marelle::bouton_options>();
        step(30);
    };
    const auto run = [this] {
        start_game({1, 0});
        start_run();
        step(20);
    };
    struct scene_case {
        const char* what;
        std::function<void()> open_it;
    };
    const scene_case scenes[] = {
        {"the language screen", [this] { open("init_langue"); step(60); }},
        {"the menu", [this] { open("menu"); step(60); }},
        {"the options window", options},
        {"the reset question", [&] { options(); tap<marelle::bouton_reset>(); step(30); }},
        {"the keys page", [&] { options(); tap<marelle::bouton_touches>(); step(30); }},
        {"the options window saying where its progress went",
         [&] {
             options();
             tap<marelle::bouton_exporter>();
             step(5);
             ASSERT_EQ(rt.world.count<marelle::transfert_message>(), 1);
         }},
        {"the level map", [this] { marelle::eg().challenge_level_unlock = 11; open("challenge_1"); step(60); }},
        {"a run in play", run},
        {"the pause window", [&] { run(); key(eng::key::p); step(30); }},
        {"the score window",
         [&] {
             run();
             marelle::current_run()->win();
             for (int i = 0; i < 400 && rt.world.count<marelle::fenetre_score>() == 0; ++i) step();
             step(120);
         }},
        {"a lost run", [&] { run(); marelle::current_run()->lose(6); step(60); }},
        {"a run retried, under its score window",
         [this] {
             marelle::eg().premiere_partie = 1;
             start_game({1, 0});
             step(30);
             ASSERT_EQ(rt.world.count<marelle::fenetre_score>(), 1);
         }},
        {"a child run", [this] { start_game({1, 0}, 1, marelle::mode_kind::child); start_run(); step(20); }},
        {"the quit screen", [this] { open("room_quitter"); step(60); }},
        {"the end screen", [this] { open("room_end"); step(60); }},
    };
    const marelle::langue_kind langues[] = {marelle::langue_kind::anglais, marelle::langue_kind::francais,
                                            marelle::langue_kind::chinois};
    // The phone the game is laid out for, a short tablet (the ring closes in
    // at the view's edges) and a tall phone.
    const std::pair<int, int> displays[] = {{720, 1280}, {768, 1024}, {1080, 2520}};
    for (const auto& [w, h] : displays)
        for (const auto l : langues)
            for (const auto& s : scenes) {
                SCOPED_TRACE(std::string(s.what) + " in " + std::string(marelle::word(l)) + " on " + std::to_string(w) +
                             "x" + std::to_string(h));
                marelle::reset_etat_global();
                marelle::eg().langue = l;
                rt.view.adapt(w, h);
                s.open_it();
                each_focused([&](const eng::entity& e) {
                    std::vector<eng::renderer::text_seen> texts;
                    rt.draw.watch_texts(&texts);
                    step();
                    rt.draw.watch_texts(nullptr);
                    const auto fills = ring();
                    for (const auto& t : texts) {
                        const bool covered = std::any_of(fills.begin(), fills.end(), [&](const draw_probe::fill& f) {
                            return f.x1 < t.x2 && t.x1 < f.x2 && f.y1 < t.y2 && t.y1 < f.y2;
                        });
                        EXPECT_FALSE(covered) << "the ring on " << e.kind() << " covers \"" << t.text << "\" ("
                                              << t.x1 << "," << t.y1 << " - " << t.x2 << "," << t.y2 << ")";
                    }
                });
            }
}

namespace {

// The options' keys page, opened from the menu as a finger would.
struct keys_page : key_nav {
    void open_page() {
        open("menu");
        step(60);
        tap<marelle::bouton_options>();
        step(30);
        tap<marelle::bouton_touches>();
        step();
        ASSERT_EQ(rt.world.count<marelle::fenetre_touches>(), 1);
    }
    int lane_key(int lane) { return marelle::keys_config().lanes[static_cast<std::size_t>(lane - 1)]; }
    marelle::fenetre_touches* page() { return rt.world.first<marelle::fenetre_touches>(); }
};

}  // namespace

TEST_F(keys_page, the_ring_visits_the_close_control_then_the_seven_lanes) {
    marelle::keys_config() = {};
    open_page();
    // The options window's controls are out of reach under the page.
    EXPECT_EQ(rt.world.count<marelle::bouton_son>(), 0);
    std::vector<std::string> want{"bouton_fermer_touches"};
    for (int i = 0; i < marelle::lane_count; ++i) want.push_back("bouton_piste");
    want.push_back("bouton_fermer_touches");
    EXPECT_EQ(ring_order(static_cast<int>(want.size())), want);
    // The lanes in their order, each with its key's label.
    int lane = 0;
    key(eng::key::tab);
    for (int i = 0; i < marelle::lane_count; ++i, key(eng::key::tab)) {
        auto* b = dynamic_cast<marelle::bouton_piste*>(rt.key_nav.focused(rt.world));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->lane, ++lane);
    }
}

TEST_F(keys_page, a_key_chosen_on_the_page_is_kept_for_the_next_start) {
    using namespace eng::key;
    marelle::keys_config() = {};
    open_page();
    // Lane 1 by the ring and Enter, then the new key.
    key(tab);
    key(tab);
    key(enter);
    ASSERT_EQ(page()->waiting, 1);
    key(q);
    EXPECT_EQ(page()->waiting, 0);
    EXPECT_FALSE(page()->refused);
    EXPECT_EQ(lane_key(1), q);
    // Lane 3 by a finger: it takes lane 1's Q, lane 1 gets lane 3's F.
    rt.world.each<marelle::bouton_piste>([&](marelle::bouton_piste& b) {
        if (b.lane == 3) tap(b.x, b.y);
    });
    ASSERT_EQ(page()->waiting, 3);
    key(q);
    EXPECT_EQ(lane_key(3), q);
    EXPECT_EQ(lane_key(1), f);
    EXPECT_EQ(store.values[std::make_pair("touches", "piste_3")], "Q");
    EXPECT_EQ(store.values[std::make_pair("touches", "piste_1")], "F");
    // The next start reads them back.
    marelle::keys_config() = {};
    marelle::load_lane_keys();
    EXPECT_EQ(lane_key(1), f);
    EXPECT_EQ(lane_key(3), q);
}

TEST_F(keys_page, each_lanes_key_is_named_in_the_players_words) {
    const struct {
        marelle::langue_kind l;
        const char* lane_four;
    } cases[] = {
        {marelle::langue_kind::francais, "4  :  Espace"},
        {marelle::langue_kind::anglais, "4:  Space"},
        {marelle::langue_kind::chinois, "4：空格"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lane_four);
        rt.world.clear();
        marelle::keys_config() = {};
        marelle::eg().langue = c.l;
        open_page();
        std::vector<eng::renderer::text_seen> seen;
        rt.draw.watch_texts(&seen);
        step();
        rt.draw.watch_texts(nullptr);
        std::vector<std::string> lanes;
        for (const auto& t : seen)
            if (t.text.size() > 1 && t.text[0] >= '1' && t.text[0] <= '7') lanes.push_back(t.text);
        ASSERT_EQ(lanes.size(), 7u);
        EXPECT_EQ(lanes[3], c.lane_four);
    }
}

// Under the lanes, a line tells a new player what the page is for, in each
// language, within the window; choosing a lane gives its place to the call
// for a key, and the key taken gives it back.
TEST_F(keys_page, a_line_under_the_lanes_says_what_the_page_is_for) {
    using marelle::text_id;
    const marelle::langue_kind languages[] = {marelle::langue_kind::francais, marelle::langue_kind::anglais,
                                              marelle::langue_kind::chinois};
    for (const auto l : languages) {
        const std::string& hint = marelle::text(text_id::touches_mode_emploi, l);
        SCOPED_TRACE(hint);
        rt.world.clear();
        marelle::keys_config() = {};
        marelle::eg().langue = l;
        open_page();
        auto drawn = [&](const std::string& words) {
            std::vector<eng::renderer::text_seen> seen;
            rt.draw.watch_texts(&seen);
            step();
            rt.draw.watch_texts(nullptr);
            for (const auto& t : seen)
                if (t.text == words) return t;
            return eng::renderer::text_seen{};
        };
        const auto line = drawn(hint);
        ASSERT_EQ(line.text, hint);
        double lowest_lane = 0;
        rt.world.each<marelle::bouton_piste>([&](marelle::bouton_piste& b) { lowest_lane = std::max(lowest_lane, b.y); });
        EXPECT_GT(line.y1, lowest_lane + 30) << "under the lanes";
        const double cx = page()->x;
        EXPECT_GE(line.x1, cx - 240) << "within the window's chalk frame";
        EXPECT_LE(line.x2, cx + 240) << "within the window's chalk frame";
        EXPECT_GE(line.size, 16) << "readable";
        rt.world.each<marelle::bouton_piste>([&](marelle::bouton_piste& b) {
            if (b.lane == 2) tap(b.x, b.y);
        });
        EXPECT_EQ(drawn(hint).text, "");
        EXPECT_EQ(drawn(marelle::text(text_id::touches_attente, l)).text, marelle::text(text_id::touches_attente, l));
        key(eng::key::g);
        EXPECT_EQ(drawn(hint).text, hint);
    }
}

// A French keyboard in a browser with no layout map: the page's lane at the
// place of Q reads Q until that key is typed, then A at once.
TEST_F(keys_page, a_label_learnt_while_the_page_shows_relabels_its_lane) {
    learnt_layout azerty(rt.keys);
    marelle::keys_config() = {};
    marelle::keys_config().lanes[0] = eng::key::q;
    open_page();
    auto lane_1 = [&] {
        std::vector<eng::renderer::text_seen> seen;
        rt.draw.watch_texts(&seen);
        step();
        rt.draw.watch_texts(nullptr);
        for (const auto& t : seen)
            if (t.text.rfind("1:", 0) == 0) return t.text;
        return std::string();
    };
    EXPECT_EQ(lane_1(), "1:  Q");
    azerty.learn(eng::key::q, "A");
    EXPECT_EQ(lane_1(), "1:  A");
}

TEST_F(keys_page, the_keys_the_screens_keep_are_refused_and_do_nothing_else) {
    using namespace eng::key;
    marelle::keys_config() = {};
    const auto before = marelle::keys_config().lanes;
    open_page();
    for (int kept : {int(enter), int(tab), int(up), int(down), int(left), int(right), int(eng::key::p), int(eng::key::m)}) {
        rt.world.each<marelle::bouton_piste>([&](marelle::bouton_piste& b) {
            if (b.lane == 2) tap(b.x, b.y);
        });
        ASSERT_EQ(page()->waiting, 2) << eng::key_name(kept);
        key(kept);
        EXPECT_EQ(page()->waiting, 0) << eng::key_name(kept);
        EXPECT_TRUE(page()->refused) << eng::key_name(kept);
        // M went to the page, not to the sound.
        EXPECT_FALSE(rt.audio.muted());
    }
    EXPECT_EQ(marelle::keys_config().lanes, before);
    EXPECT_EQ(store.values.count(std::make_pair("touches", "piste_2")), 0u);
    // Escape gives up a wait and the page stays; the next Escape goes back to
    // the options window, and the one after closes it.
    rt.world.each<marelle::bouton_piste>([&](marelle::bouton_piste& b) {
        if (b.lane == 2) tap(b.x, b.y);
    });
    key(escape);
    ASSERT_EQ(rt.world.count<marelle::fenetre_touches>(), 1);
    EXPECT_EQ(page()->waiting, 0);
    EXPECT_EQ(marelle::keys_config().lanes, before);
    key(escape);
    EXPECT_EQ(rt.world.count<marelle::fenetre_touches>(), 0);
    EXPECT_EQ(rt.world.count<marelle::fenetre_options>(), 1);
    EXPECT_EQ(rt.world.count<marelle::bouton_son>(), 1);
    key(escape);
    EXPECT_EQ(rt.world.count<marelle::fenetre_options>(), 0);
    EXPECT_EQ(fading_to(), -1);
}

TEST_F(keys_page, a_window_resized_under_the_page_gives_back_the_options_where_the_view_wants_them) {
    open_page();
    const double lane_1_below = rt.world.first<marelle::bouton_piste>()->y - page()->y;
    // The options window's keys control, from the window's centre (both frozen under the page).
    double keys_y = 0, window_y = 0;
    rt.world.all([&](const eng::entity& e) {
        if (std::string(e.kind()) == "bouton_touches") keys_y = e.y;
        if (std::string(e.kind()) == "fenetre_options") window_y = e.y;
    });
    const double keys_below = keys_y - window_y;
    ASSERT_GT(keys_below, 0);
    rt.view.adapt(1080, 2520);
    step();
    EXPECT_DOUBLE_EQ(page()->y, rt.view.height / 2);
    EXPECT_DOUBLE_EQ(rt.world.first<marelle::bouton_piste>()->y - page()->y, lane_1_below);
    tap<marelle::bouton_fermer_touches>();
    const auto* f = rt.world.first<marelle::fenetre_options>();
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->y, rt.view.height / 2);
    EXPECT_DOUBLE_EQ(rt.world.first<marelle::bouton_touches>()->y - f->y, keys_below);
}
