// The windows around a run (start, score, pause), their controls, the HUD's
// two looks and the tutorial hands.
#include "../boxes/hold_fixture.h"
#include "effects/transition.h"
#include "engine/fonts.h"
#include "game/start_texts.h"
#include "run/bouton_home.h"
#include "run/bouton_menu_challenge.h"
#include "run/bouton_pause.h"
#include "run/bouton_rate.h"
#include "run/fenetre_score.h"
#include "run/fenetre_start_niveau.h"
#include "run/interfaces.h"
#include "run/main_tuto.h"

using namespace marelle;

namespace {

// A draw backend that keeps every quad of the frame, and the blending it was drawn with.
struct recording_draw : plat::null_draw {
    // Pairs a quad with the blend in force when it was drawn, since the quad alone does not tell
    // how it was blended.
    struct drawn {
        eng::quad q;
        eng::blend b;
    };
    // In draw order, which the star checks rely on when they index the result of of_sprite().
    std::vector<drawn> quads;
    // Stays in force from one quad to the next until set_blend changes it; begin_frame leaves it
    // alone.
    eng::blend now = eng::blend::normal;
    // Emptying the list here means that after a step it holds the last rendered frame alone, not a
    // pile of earlier ones.
    void begin_frame(const eng::view& v) override {
        null_draw::begin_frame(v);
        quads.clear();
    }
    void draw_quad(const eng::quad& q) override { quads.push_back({q, now}); }
    void set_blend(eng::blend b) override { now = b; }
};

struct run_windows : hold_fixture {
    // rt.draw is handed the address of this member, so it has to stay in place while the test
    // renders.
    recording_draw rec;

    // The base set-up goes first, so that the recording backend is the last one set and receives
    // the quads.
    void SetUp() override {
        hold_fixture::SetUp();
        rt.draw.set_backend(&rec);
    }
    // The quads of one sprite in the last rendered frame.
    std::vector<recording_draw::drawn> of_sprite(const char* name) const {
        // Quads carry a texture and no sprite name, so the match is by texture; sprites sharing
        // one texture could not be told apart here.
        const int tex = rt.sprites.get(rt.sprites.find(name)).texture;
        std::vector<recording_draw::drawn> out;
        for (const auto& d : rec.quads)
            if (d.q.texture == tex) out.push_back(d);
        return out;
    }
    // Frames lie side by side in the texture, so the source x divided by the frame width gives the
    // index: with a width of 60, an sx of 120 is frame 2. The cast drops a fraction, so a slightly
    // inset sx still lands in its frame.
    int frame_of(const recording_draw::drawn& d, const char* name) const {
        return static_cast<int>(d.q.sx / rt.sprites.get(rt.sprites.find(name)).width);
    }
    // The quads the HUD alone draws now.
    void render_hud() {
        // render() is called without begin_frame, so the list is emptied by hand; otherwise quads
        // from the last frame would be counted with the HUD's.
        rec.quads.clear();
        rt.world.first<interfaces>()->render();
    }
    long text_quads() const {
        const int craie = rt.fonts.get(rt.fonts.find("font_craie")).texture;
        const int chinoise = rt.fonts.get(rt.fonts.find("font_chinoise")).texture;
        long n = 0;
        // The comparison adds 1 for a quad from either font. This counts quads and not characters,
        // so an outlined figure counts several times.
        for (const auto& d : rec.quads) n += d.q.texture == craie || d.q.texture == chinoise;
        return n;
    }
    int windows() { return rt.world.count<fenetre_score>(); }
    // Wins a one-row track: the cloud is touched now.
    void touch_the_cloud(int lvl) {
        // Clears earlier records, so that events and sounds found later belong to this win.
        rt.trace.clear_recorded();
        start_game({0}, lvl);
        start_run();
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on,
        // so callers check for the window themselves.
        ASSERT_TRUE(run_until_row_at(600));
        touch({on(current_row().front(), 0)});
        lift_all();
        ASSERT_EQ(m()->fin, 1);
    }
    void release_pause() {
        touch({{0, bouton_pause::place_x, bouton_pause::place_y}});
        lift_all();
    }
    // Opens the score window as a win (50 frames after the cloud), as the
    // pause window, or else as the set-up of a run opens it.
    void open_score_window_by(bool win, bool pause, mode_kind mode) {
        // A win opens the window by itself after a wait: 48 frames past the lift there must be
        // none, and the caller looks for it two frames later. The mode argument plays no part in
        // this branch.
        if (win) {
            touch_the_cloud(1);
            step(48);
            EXPECT_EQ(windows(), 0);
            step(2);
            return;
        }
        // Without a win or a pause nothing more is done: premiere_partie, set by the caller
        // beforehand, decides which window the set-up opens.
        start_game({1, 1, 0}, 1, mode);
        if (pause) {
            start_run();
            step(10);
            release_pause();
        }
    }
};

TEST_F(run_windows, the_score_window_opens_at_a_win_a_retry_and_a_pause_and_closes_at_the_start) {
    struct opening {
        const char* what;
        mode_kind mode;
        int premiere_partie;
        bool win, pause;
        int windows;
    };
    const opening cases[] = {
        {"50 frames after the cloud", mode_kind::challenge, 0, true, false, 1},
        {"at the set-up of a retried challenge run", mode_kind::challenge, 1, false, false, 1},
        {"at the set-up of a retried child run", mode_kind::child, 1, false, false, 0},
        {"as the pause window", mode_kind::challenge, 0, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        // Set after the reset, which would otherwise wipe it, and before the opening, because the
        // set-up of the run depends on it.
        eg().premiere_partie = c.premiere_partie;
        open_score_window_by(c.win, c.pause, c.mode);
        EXPECT_EQ(windows(), c.windows);
        // HOME, LVL and RATE come and go with the window, so the sum is 3 with one window open and
        // 0 with none.
        EXPECT_EQ(rt.world.count<bouton_home>() + rt.world.count<bouton_menu_challenge>() +
                      rt.world.count<bouton_rate>(),
                  3 * c.windows);
        // The start window belongs to a first run at its set-up. The four rows are a win, two
        // retries and a pause, so the count comes to 0 in each of them.
        EXPECT_EQ(rt.world.count<fenetre_start_niveau>(), c.premiere_partie == 0 && !c.win && !c.pause ? 1 : 0);
        if (!c.win && !c.pause) {
            // The start box's release closes the window and its controls with it.
            start_run();
            EXPECT_EQ(windows(), 0);
            EXPECT_EQ(rt.world.count<bouton_home>(), 0);
            EXPECT_EQ(rt.world.count<fenetre_start_niveau>(), 0);
        }
        // The streamed message is evaluated on failure alone, so front() is not called on an empty
        // list.
        EXPECT_TRUE(rt.sprites.missing().empty()) << rt.sprites.missing().front();
    }
}

TEST_F(run_windows, the_interstitial_shows_80_frames_after_the_window_above_level_4_unless_a_retry_came_first) {
    struct ad_case {
        const char* what;
        int lvl;
        int derniere_partie_perdu;
        bool pause;
        bool shows;
    };
    // Levels 4 and 5 sit on either side of the limit, for a win and for a pause; the third row
    // keeps level 5 and changes the retry flag alone.
    const ad_case cases[] = {
        {"level 4 won", 4, 0, false, false},
        {"level 5 won", 5, 0, false, true},
        {"level 5 won after a retry", 5, 1, false, false},
        {"level 5 paused 80 frames", 5, 0, true, true},
        {"level 4 paused 80 frames", 4, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        // The service log outlives a case, so it is emptied to keep one case's interstitial out of
        // the next count.
        services.calls.clear();
        if (c.pause) {
            start_game({1, 1, 0}, c.lvl);
            eg().derniere_partie_perdu = c.derniere_partie_perdu;
            start_run();
            release_pause();
        } else {
            eg().derniere_partie_perdu = c.derniere_partie_perdu;
            touch_the_cloud(c.lvl);
            // The cloud itself sets it back to 0: a retry is what came before this window.
            eg().derniere_partie_perdu = c.derniere_partie_perdu;
            // Stops in the first frame that has a window, so the advertisement delay below is
            // counted from its opening. The bound of 60 leaves room for the 50-frame wait and ends
            // the loop if no window comes.
            for (int f = 0; f < 60 && windows() == 0; ++f) step();
        }
        ASSERT_EQ(windows(), 1);
        auto shown = [&] { return std::count(services.calls.begin(), services.calls.end(), "ad_show_interstitial"); };
        // Looking one frame before the delay ends and again one frame later pins the exact frame,
        // not just the fact that the call comes.
        step(fenetre_score::ad_delay - 1);
        EXPECT_EQ(shown(), 0);
        step();
        EXPECT_EQ(shown(), c.shows ? 1 : 0);
    }
}

TEST_F(run_windows, home_acts_only_on_a_press_begun_on_it_lvl_and_rate_on_any_release_over_them) {
    struct control_case {
        const char* what;
        int index;  // 0 HOME, 1 LVL, 2 RATE
        bool begun_on_it;
        bool acts;
    };
    const control_case cases[] = {
        {"HOME pressed and released on it", 0, true, true},  {"HOME released after a press elsewhere", 0, false, false},
        {"LVL pressed and released on it", 1, true, true},   {"LVL released after a press elsewhere", 1, false, true},
        {"RATE pressed and released on it", 2, true, true},  {"RATE released after a press elsewhere", 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        // A retried challenge run opens the score window at its set-up, which puts the three
        // controls in the world without playing a run.
        eg().premiere_partie = 1;
        rt.trace.clear_recorded();
        start_game({1, 1, 0});
        eng::entity* control = nullptr;
        if (c.index == 0) control = rt.world.first<bouton_home>();
        if (c.index == 1) control = rt.world.first<bouton_menu_challenge>();
        if (c.index == 2) control = rt.world.first<bouton_rate>();
        ASSERT_NE(control, nullptr);
        const eng::scripted_touch over{0, control->x, control->y};
        if (c.begun_on_it) touch({over});
        else {
            // The same finger goes down low on the screen and then slides onto the control, so the
            // press began elsewhere although the release happens over it.
            touch({{0, 384, 1250}});
            touch({over});
        }
        lift_all();
        // HOME answers with a transition and changes screen later, while LVL and RATE change
        // screen at once; that is why the two signs are read separately.
        const bool fading = rt.world.count<transition>() > 0;
        const bool moving = rt.screens.current() != "game";
        switch (c.index) {
            case 0: EXPECT_EQ(fading, c.acts); break;
            case 1: EXPECT_EQ(moving, c.acts); break;
            case 2:
                EXPECT_EQ(moving, c.acts);
                // RATE does two things on one release: it records a url event and goes to the
                // level screen, as LVL does.
                EXPECT_EQ(count_events("url"), c.acts ? 1 : 0);
                break;
        }
        if (c.acts && c.index > 0) { EXPECT_EQ(rt.screens.current(), "challenge_1"); }
        if (c.acts && c.index == 0) {
            // The fade has to run before the screen changes, so the menu is looked for 40 frames
            // after the release.
            step(40);
            EXPECT_EQ(rt.screens.current(), "menu");
        }
    }
}

TEST_F(run_windows, lvl_glows_only_while_no_lost_run_was_retried) {
    for (int perdu : {0, 1}) {
        SCOPED_TRACE(perdu);
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        eg().premiere_partie = 1;
        eg().derniere_partie_perdu = perdu;
        start_game({1, 1, 0});
        double brightest = 0;
        int glows = 0;
        for (int f = 0; f < 30; ++f) {
            step();
            for (const auto& d : of_sprite("spr_bouton_jaune")) {
                // The glow has to be added to the button beneath it; with normal blending the
                // yellow sprite would cover it.
                EXPECT_EQ(d.b, eng::blend::additive);
                brightest = std::max(brightest, d.q.alpha);
                ++glows;
            }
        }
        if (perdu == 0) {
            // The glow pulses, so some of the 30 frames may lack a quad; more than 15 still rules
            // out a mere flash, and the peak must reach full opacity.
            EXPECT_GT(glows, 15);  // a frame at opacity 0 draws nothing
            EXPECT_DOUBLE_EQ(brightest, 1.0);
        } else {
            EXPECT_EQ(glows, 0);
        }
    }
}

TEST_F(run_windows, the_hud_gauge_follows_the_score_and_shows_the_stars_won) {
    start_game({1, 1, 0}, 1);
    // Two stars of a possible three, so that both looks of a star appear in the same HUD.
    eg().nbre_etoiles[1] = 2;
    const int length = m()->longueur_timeline;
    ASSERT_GT(length, 0);
    struct at_score {
        double score;
        // Becomes the horizontal scale of the cursor, so -1 draws it mirrored.
        int pas_sens;
        double cursor_y;
    };
    // The cursor climbs 800 pixels over the whole track: y = 950 - 800 × score / length, so half
    // the length gives 950 - 400 = 550.
    const at_score cases[] = {{0, 1, 950}, {double(length), -1, 150}, {length / 2.0, 1, 550}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        eg().score_current = c.score;
        rt.world.first<interfaces>()->pas_sens = c.pas_sens;
        render_hud();
        auto cursor = of_sprite("spr_curseur_timeline");
        ASSERT_EQ(cursor.size(), 1u);
        EXPECT_DOUBLE_EQ(cursor[0].q.y, c.cursor_y);
        EXPECT_EQ(cursor[0].q.xscale, c.pas_sens);
    }
    // These quads come from the last render of the loop. Three stars are drawn whatever was won,
    // frame 1 for a star won and frame 0 for one still missing.
    auto stars = of_sprite("spr_etoiles");
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(frame_of(stars[0], "spr_etoiles"), 1);
    EXPECT_EQ(frame_of(stars[1], "spr_etoiles"), 1);
    EXPECT_EQ(frame_of(stars[2], "spr_etoiles"), 0);
}

TEST_F(run_windows, a_child_run_shows_its_scores_and_no_gauge_star_or_pause_a_challenge_run_no_score_number) {
    for (mode_kind mode : {mode_kind::challenge, mode_kind::child}) {
        const bool child = mode == mode_kind::child;
        SCOPED_TRACE(child ? "child" : "challenge");
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        start_game({1, 1, 0}, 1, mode);
        start_run();
        step(5);
        EXPECT_EQ(rt.world.count<bouton_pause>(), child ? 0 : 1);  // frozen ones are not counted
        // One figure now and four later: the difference between the two counts leaves out the HUD
        // text that does not change.
        eg().score_current = 7;
        render_hud();
        const long short_score = text_quads();
        // empty() is compared with the mode itself, so one line demands the gauge in a challenge
        // run and its absence in a child run.
        EXPECT_EQ(of_sprite("spr_timeline").empty(), child);
        EXPECT_EQ(of_sprite("spr_etoiles").empty(), child);
        EXPECT_EQ(of_sprite("spr_interface_haut").empty(), !child);
        eg().score_current = 7777;
        render_hud();
        // Three more figures, drawn nine times over for the outline, or nothing more.
        EXPECT_EQ(text_quads() - short_score, child ? 3 * 9 : 0);
    }
}

TEST_F(run_windows, the_hands_tap_twice_or_three_times_a_cycle_and_vanish_at_the_start_even_mid_tap) {
    struct hand_case {
        mode_kind mode;
        int lvl;
        int hands;
        int taps_per_cycle;
        int cycle;
    };
    // Levels 3 and 17 have a hand in challenge mode; their neighbours 2 and 18 do not, and the
    // other modes have none even on level 3.
    const hand_case cases[] = {
        {mode_kind::challenge, 3, 1, 2, 130}, {mode_kind::challenge, 17, 1, 3, 140},
        {mode_kind::challenge, 2, 0, 0, 0},   {mode_kind::challenge, 18, 0, 0, 0},
        {mode_kind::child, 3, 0, 0, 0},       {mode_kind::normal, 3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lvl) + (c.mode == mode_kind::challenge ? " challenge" : " other mode"));
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        start_game({}, c.lvl, c.mode);
        EXPECT_EQ(rt.world.count<main_tuto>(), c.hands);
        if (!c.hands) continue;
        main_tuto* hand = rt.world.first<main_tuto>();
        // The resting place, kept to show that the hand returns to it after a whole cycle and has
        // left it in mid-tap.
        const double x = hand->x, y = hand->y;
        auto taps_in = [&](int frames) {
            int n = 0;
            // An impact lives on for some frames, so it is counted by its id: one above the
            // highest seen is new. Each call starts again from 0, so an impact still alive from
            // the call before would be counted twice.
            std::uint64_t seen = 0;
            for (int f = 0; f < frames; ++f) {
                step();
                rt.world.each<impact_main>([&](impact_main& t) {
                    if (t.id > seen) {
                        ++n;
                        seen = t.id;
                        // On the multi-tap box of the second row, from the hand at its lowest.
                        EXPECT_DOUBLE_EQ(t.x, 400 - 30);
                        // This comes to 565, with x at 370. The small tolerance allows for
                        // rounding in the hand's movement.
                        EXPECT_NEAR(t.y, 670 + 25 - 130, 1e-9);
                    }
                });
            }
            return n;
        };
        EXPECT_EQ(taps_in(c.cycle), c.taps_per_cycle);
        EXPECT_EQ(hand->x, x);
        EXPECT_EQ(hand->y, y);  // back at its place after each cycle
        // A second cycle must give the same count, which shows that the motion repeats and does
        // not drift or stop after one round.
        EXPECT_EQ(taps_in(c.cycle), c.taps_per_cycle);
        // Mid-tap: two frames into the next downstroke.
        step(72);
        // Proves that the hand really is away from its place, so the removal checked next happens
        // in the middle of a tap.
        EXPECT_NE(hand->y, y);
        start_run();
        EXPECT_EQ(rt.world.count<main_tuto>(), 0);
    }
}

TEST_F(run_windows, a_run_entered_from_a_dragged_level_map_is_shown_from_the_top) {
    open("challenge_1");
    // Stands for a map scrolled far down; without a reset on entry the run would be shown from
    // 1200 too low.
    rt.view.top = 1200;
    start_game({1, 0});
    EXPECT_EQ(rt.view.top, 0);
    // One more played frame checks that nothing brings the old scroll position back after the
    // set-up.
    step();
    EXPECT_EQ(rt.view.top, 0);
}

TEST_F(run_windows, every_start_text_has_its_three_languages_and_every_glyph_in_its_font) {
    std::vector<const start_text*> texts = {&text_start_child()};
    // Levels 1 to 29 and the child text make 30 texts, or 90 strings over the three languages.
    for (int lvl = 1; lvl <= 29; ++lvl) texts.push_back(&text_start_niveau(lvl));
    const eng::font& latin = rt.fonts.get(rt.fonts.find("font_craie"));
    const eng::font& chinese = rt.fonts.get(rt.fonts.find("font_chinoise"));
    for (const start_text* t : texts) {
        for (const char* words : {t->francais, t->anglais, t->chinois}) {
            ASSERT_NE(words, nullptr);
            // size() counts bytes, and a Chinese character takes three in UTF-8, so four of them
            // already pass the limit of 10.
            EXPECT_GT(std::string(words).size(), 10u);
            // This compares addresses and not characters: the font is chosen by which field the
            // pointer came from. French and English share the chalk font.
            const eng::font& f = words == t->chinois ? chinese : latin;
            for (char32_t ch : eng::utf8_decode(words))
                if (ch != U'\r' && ch != U'\n' && ch != U' ') { EXPECT_NE(f.find(ch), nullptr) << words; }
        }
    }
}

}  // namespace

// Each opening of the score window says what happened; after a win the
// level's stars arrive one by one, each with the stars' sound, and nothing
// else arrives on a pause or a retry.
TEST_F(run_windows, the_score_window_is_headed_by_what_happened_and_a_win_brings_its_stars_in) {
    struct heading_case {
        const char* what;
        fenetre_score::card card;
        // Set before the opening: 1 makes the set-up open the window as a retry, while the win and
        // the pause need 0.
        int premiere_partie;
        bool win, pause;
        const char* francais;
        const char* anglais;
        const char* chinois;
        int stars;
    };
    const heading_case cases[] = {
        {"a win", fenetre_score::card::won, 0, true, false, "Niveau réussi !", "Level complete!", "过关啦！", 3},
        {"a retry", fenetre_score::card::retry, 1, false, false, "Essaie encore !", "Try again!", "再试一次！", 0},
        {"a pause", fenetre_score::card::paused, 0, false, true, "Pause", "Paused", "暂停", 0},
    };
    // Describes the same open window after changing the language, so the heading has to be looked
    // up when asked for and not fixed at the opening.
    auto heading = [&](langue_kind l) {
        eg().langue = l;
        eng::json_writer w;
        w.begin_object();
        rt.world.first<fenetre_score>()->describe(w);
        w.end_object();
        return w.str();
    };
    auto star_sounds = [&] {
        std::vector<long> frames;
        for (const auto& e : rt.trace.recorded())
            if (e.find("\"snd_win_etoiles\"") != std::string::npos) frames.push_back(std::stol(e.substr(9)));
        // An empty list is the expected result after a retry or a pause, where no star arrives.
        return frames;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        eg().premiere_partie = c.premiere_partie;
        // The level's stars as a won run leaves them.
        if (c.win) eg().nbre_etoiles[1] = 3;
        open_score_window_by(c.win, c.pause, mode_kind::challenge);
        ASSERT_EQ(windows(), 1);
        auto* w = rt.world.first<fenetre_score>();
        EXPECT_EQ(w->shown_card(), c.card);
        // The search includes the opening quote but no closing one, so the heading must start with
        // these words and may go on after them.
        EXPECT_NE(heading(langue_kind::francais).find(std::string("\"text\":\"") + c.francais), std::string::npos);
        EXPECT_NE(heading(langue_kind::anglais).find(std::string("\"text\":\"") + c.anglais), std::string::npos);
        EXPECT_NE(heading(langue_kind::chinois).find(std::string("\"text\":\"") + c.chinois), std::string::npos);
        // The loop runs through all the records, so the latest opening wins. substr(9) skips what
        // stands before the frame number, and stol stops at the first character that is not a
        // digit.
        long opened = -1;
        for (const auto& e : rt.trace.recorded())
            if (e.find("\"fenetre_score\",\"action\":\"open\"") != std::string::npos) opened = std::stol(e.substr(9));
        ASSERT_GE(opened, 0);
        // Comes after the opening frame has been read, since it empties the records; from here on
        // the trace holds the star sounds of this window.
        rt.trace.clear_recorded();
        step(fenetre_score::first_star_delay - 2);
        EXPECT_EQ(w->stars_arrived(), 0);
        // Two frames finish the first delay, two gaps bring the second and third stars, and 30
        // spare frames would reveal an extra one or a late sound.
        step(2 + 2 * fenetre_score::star_gap + 30);
        EXPECT_EQ(w->stars_arrived(), c.stars);
        // Star i is due at opened + first_star_delay + i × star_gap, so the third comes two gaps
        // after the first. Comparing the lists checks the number of sounds and their frames
        // together.
        std::vector<long> expected;
        for (int i = 0; i < c.stars; ++i)
            expected.push_back(opened + fenetre_score::first_star_delay + i * fenetre_score::star_gap);
        EXPECT_EQ(star_sounds(), expected);
    }
}

// The start window speaks of the keys once it shows the keys line (a key or
// the mouse used), where its touch words speak of a finger; other words, and a
// touch player's, stay as they are.
TEST_F(run_windows, the_start_window_speaks_of_keys_to_a_player_told_of_them) {
    struct words_case {
        const char* what;
        int lvl;
        text_id with_keys;  // count_: the touch words either way
    };
    const words_case cases[] = {
        {"level 2's long boxes", 2, text_id::start_cases_longues_clavier},
        {"level 17's boxes pressed three times", 17, text_id::start_trois_fois_clavier},
        {"level 3's double boxes", 3, text_id::count_},
        {"level 1", 1, text_id::count_},
    };
    // The return type is a reference to the window's own string, so the window has to outlive its
    // use.
    auto touch_words = [](const fenetre_start_niveau& w, langue_kind l) -> const std::string& {
        return l == langue_kind::francais ? w.text : l == langue_kind::chinois ? w.text_c : w.text_a;
    };
    const langue_kind languages[] = {langue_kind::francais, langue_kind::anglais, langue_kind::chinois};
    // The pass without keys has to come first: once a key has been used the game remembers it,
    // even through reset_etat_global(), and the finger wording could no longer be checked.
    for (bool keys_used : {false, true}) {
        if (keys_used) {
            // One frame with the key down and one with it up is enough: what counts is that a key
            // was used, not that it is still held.
            rt.keys.set_exact({eng::key::tab});
            step();
            rt.keys.set_exact({});
            step();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (keys_used ? ", a key used" : ", fingers only"));
            reset_etat_global();
            eg().premiere_partie = 0;
            start_game({1, 1, 0}, c.lvl);
            const auto* w = rt.world.first<fenetre_start_niveau>();
            ASSERT_NE(w, nullptr);
            for (auto l : languages) {
                // text_id::count_ is not a text but a mark for levels without a key wording, so it
                // must not reach text(); there the touch words are expected in both passes.
                const bool keys_words = keys_used && c.with_keys != text_id::count_;
                EXPECT_EQ(w->words(l), keys_words ? text(c.with_keys, l) : touch_words(*w, l));
                // The touch words themselves never change.
                EXPECT_EQ(touch_words(*w, l), l == langue_kind::francais ? text_start_niveau(c.lvl).francais
                                              : l == langue_kind::chinois ? text_start_niveau(c.lvl).chinois
                                                                          : text_start_niveau(c.lvl).anglais);
            }
        }
    }
}
