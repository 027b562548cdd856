// The main menu, the options window, the language screen and the quit and end
// screens, played with a finger as a player would.
#include <algorithm>

#include "effects/confettis.h"
#include "effects/ecran_flash.h"
#include "effects/transition.h"
#include "game/config.h"
#include "levels/progress.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"
#include "screens/quit_end_kinds.h"
#include "../support/draw_probe.h"
#include "../support/game_fixture.h"

using namespace marelle;

namespace {

// Fixture for the menu tests. Each helper works through the base fixture's frame stepping, so a
// press or a release costs a frame, and results are read from the world, the null audio backend,
// the memory store or the recorded trace. The trace records from SetUp on, so a test that counts
// events clears it just before the act it measures.
struct menus : game_fixture {
    // A press here and a release there.
    void drag(double x0, double y0, double x1, double y1) {
        // Three frames: finger down at the start, the same finger at the end point, then no
        // finger. The release therefore happens at the end point, with the press remembered at the
        // first.
        touch({{0, x0, y0}});
        touch({{0, x1, y1}});
        lift_all();
    }
    // What the interactive state says of an entity.
    static std::string state_of(const eng::entity& e) {
        // describe() writes only the fields, so the object must be opened before it and closed
        // after it.
        eng::json_writer w;
        w.begin_object();
        e.describe(w);
        w.end_object();
        return w.str();
    }
    // Frozen controls are not counted: the menu's own buttons give 0 while the options window is
    // open and 1 again once it closes.
    template <class T>
    int n() {
        return rt.world.count<T>();
    }
    // Runs until the screen changes, at most max frames; the frames it took.
    int until_screen_changes(int max = 60) {
        // Held as a copy, because it is compared after steps that may change the current screen.
        // The count starts at 1 for the first step made here; -1 means the screen never changed,
        // and callers that drop the result check the current screen afterwards.
        const std::string from = rt.screens.current();
        for (int i = 1; i <= max; ++i) {
            step();
            if (rt.screens.current() != from) return i;
        }
        return -1;
    }
    // Indexing the store makes an empty string for a key never written, so a missing write fails
    // the comparison instead of stopping the test.
    std::string stored_muet() { return store.values[std::make_pair(std::string("son"), std::string("muet"))]; }
    std::string stored_langue() { return store.values[std::make_pair(std::string("langue"), std::string("langue"))]; }
    // The ini writes recorded since the last clear, oldest first. Each is cut to start at its
    // section field, which is why the expected strings end with the closing brace of the event. An
    // event without that field would make substr throw.
    std::vector<std::string> writes() {
        std::vector<std::string> out;
        for (const auto& e : events("ini_write")) out.push_back(e.substr(e.find("\"section\"")));
        return out;
    }
};

}  // namespace

TEST_F(menus, each_mode_control_sets_its_mode_and_fades_to_its_screen) {
    struct row {
        const char* name;
        // The type of this pointer picks the tap that takes no argument, so each row can name its
        // control by template argument while one loop body serves them all.
        void (menus::*tap_it)();
        mode_kind mode;
        const char* lands_on;
        bool music_stops;
    };
    const row rows[] = {
        {"PLAY", &menus::tap<bouton_challenge_mode>, mode_kind::challenge, "challenge_1", true},
        {"normal mode", &menus::tap<bouton_normal_mode>, mode_kind::normal, "challenge_1", false},
        {"baby mode", &menus::tap<bouton_child_mode>, mode_kind::child, "game", true},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        eg().premiere_partie = 1;
        open("menu");
        step(40);  // the fade-in is over
        // From here on the tap's effects are measured.
        rt.trace.clear_recorded();
        (this->*c.tap_it)();
        EXPECT_EQ(eg().mode, c.mode);
        EXPECT_EQ(audio.looping.count("musique") == 0, c.music_stops);
        EXPECT_EQ(audio.plays["snd_bruit_bois"] > 0, true);
        ASSERT_EQ(n<transition>(), 1);
        EXPECT_EQ(rt.world.first<transition>()->fade, fade_kind::out);
        // The tap's release already ran one frame of the fade, so 25 more steps make the 26. A
        // change in the fade's length shows up here and on the language screen.
        EXPECT_EQ(until_screen_changes(), 25);  // 26 renders from the release's frame
        EXPECT_EQ(rt.screens.current(), c.lands_on);
        // The audio backend lives through all the rows; without this, the sound of the first tap
        // would satisfy the check of the next ones.
        audio.plays.clear();
    }
}

TEST_F(menus, baby_mode_always_opens_its_run_with_the_start_window_and_a_fade) {
    // Starting from 1 makes the 0 expected below a proof that the baby mode button or its screen
    // reset it.
    eg().premiere_partie = 1;  // as after a run of another mode
    open("menu");
    step(40);
    tap<bouton_child_mode>();
    until_screen_changes();
    ASSERT_EQ(rt.screens.current(), "game");
    EXPECT_EQ(eg().premiere_partie, 0);
    // The trace was not cleared, so this also says that the menu itself opened no such window on
    // the way.
    EXPECT_EQ(count_events("window"), 1);
    EXPECT_NE(events("window").front().find("fenetre_start_niveau"), std::string::npos);
    EXPECT_EQ(n<transition>(), 1);
}

TEST_F(menus, options_opens_over_the_menu_and_a_second_release_closes_it) {
    open("menu");
    step(40);
    tap<bouton_options>();
    EXPECT_EQ(n<fenetre_options>(), 1);
    EXPECT_EQ(n<drapeau>(), 3);
    // Frozen: hidden and deaf. Normal mode, exit and options stay.
    EXPECT_EQ(n<bouton_challenge_mode>(), 0);
    EXPECT_EQ(n<bouton_child_mode>(), 0);
    EXPECT_EQ(n<logo>(), 0);
    EXPECT_EQ(n<bouton_normal_mode>(), 1);
    EXPECT_EQ(n<bouton_exit>(), 1);
    // Open the question too: closing takes it away with the window.
    tap<bouton_reset>();
    EXPECT_EQ(n<bouton_oui>(), 1);
    tap<bouton_options>();
    // The counts are all taken once, before the first pass of the loop. Only controls that belong
    // to the window or to its question are listed.
    for (int left : {n<fenetre_options>(), n<drapeau>(), n<bouton_reset>(), n<bouton_eval>(), n<bouton_oui>(),
                     n<bouton_non>(), n<etes_vous_sur>(), n<bouton_link_partner>(), n<bouton_fermer_options>()})
        EXPECT_EQ(left, 0);
    EXPECT_EQ(n<bouton_challenge_mode>(), 1);
    EXPECT_EQ(n<bouton_child_mode>(), 1);
    EXPECT_EQ(n<logo>(), 1);
    EXPECT_EQ(audio.plays["snd_bruit_bois"], 2);
}

TEST_F(menus, the_close_button_closes_the_window_from_either_state) {
    // The plain close comes first, while the flag checked at the end still has its starting 0; the
    // second pass leaves it at 1.
    for (bool confirming : {false, true}) {
        open("menu");
        tap<bouton_options>();
        if (confirming) tap<bouton_reset>();
        tap<bouton_fermer_options>();
        // Counts cannot be negative, so a sum of 0 means that each of them is 0.
        EXPECT_EQ(n<fenetre_options>() + n<bouton_oui>() + n<bouton_non>() + n<etes_vous_sur>(), 0) << confirming;
        EXPECT_EQ(n<bouton_challenge_mode>(), 1);
        // Closing with the question still open leaves this flag at 1, whereas answering yes or no
        // puts it back to 0.
        EXPECT_EQ(eg().bouton_eval_on, confirming ? 1 : 0);
    }
}

// The sound control mutes the whole mix through the audio layer, says so in its
// text, keeps the choice in the progress file (a reset of the game leaves it),
// and the next launch reads it back.
TEST_F(menus, the_sound_control_mutes_every_sound_and_the_choice_is_kept) {
    open("menu");
    step(5);
    ASSERT_TRUE(audio.looping.count("musique"));
    tap<bouton_options>();
    ASSERT_EQ(n<bouton_son>(), 1);
    EXPECT_NE(state_of(*rt.world.first<bouton_son>()).find("\"text\":\"Sound: on\""), std::string::npos);
    tap<bouton_son>();
    EXPECT_TRUE(rt.audio.muted());
    EXPECT_EQ(audio.master, 0);
    EXPECT_TRUE(audio.looping.count("musique"));  // still playing, unheard
    EXPECT_EQ(stored_muet(), "1");
    // The text is read after one more frame, so that the control has had a step in which to follow
    // the new state.
    step();
    EXPECT_NE(state_of(*rt.world.first<bouton_son>()).find("\"text\":\"Sound: off\""), std::string::npos);
    tap<bouton_reset>();
    tap<bouton_oui>();
    EXPECT_EQ(stored_muet(), "1");
    EXPECT_TRUE(rt.audio.muted());
    // Only the audio layer is unmuted here; the store still holds "1". Going from unmuted to muted
    // across ini_save() shows that the call brings the stored choice back into the audio layer, as
    // a launch does.
    rt.audio.set_muted(false);
    ini_save();
    EXPECT_TRUE(rt.audio.muted());
    tap<bouton_son>();
    EXPECT_FALSE(rt.audio.muted());
    EXPECT_EQ(audio.master, 1);
    EXPECT_EQ(stored_muet(), "0");
    // Closing takes it away with the window.
    tap<bouton_fermer_options>();
    EXPECT_EQ(n<bouton_son>(), 0);
}

// Muted elsewhere (the keyboard) while the window is open, the control follows;
// in every language it keeps its left end clear of the window's title and of
// the close control.
TEST_F(menus, the_sound_control_follows_the_sound_and_keeps_its_place) {
    for (langue_kind l : {langue_kind::francais, langue_kind::anglais, langue_kind::chinois}) {
        eg().langue = l;
        open("menu");
        tap<bouton_options>();
        const bouton_son* b = rt.world.first<bouton_son>();
        ASSERT_NE(b, nullptr);
        // Muted first and audible last, so each language starts with the sound on.
        for (bool muet : {true, false}) {
            couper_son(muet);
            step();
            EXPECT_NE(state_of(*b).find(text(muet ? text_id::son_coupe : text_id::son_actif, l)), std::string::npos);
            // x is the middle of the control, and its width follows the text. The left edge is
            // what stays fixed: at a width of 200 the middle must be at left + 100, at 260 it must
            // be at left + 130.
            EXPECT_DOUBLE_EQ(b->x - b->area_w / 2, b->left);
            const auto* close = rt.world.first<bouton_fermer_options>();
            EXPECT_LT(b->x + b->area_w / 2, close->x - close->area_w / 2);
            // The title is drawn centred on the window, at 0.8 (Chinese 0.88).
            double title_w = 0;
            // The layout gives the title's width before scaling, so it is multiplied by k below. A
            // title 400 wide at 0.8 begins 160 to the left of the middle of the view, and the
            // control's right edge must end before that.
            rt.fonts.layout(rt.fonts.find(font_for(l)), text(text_id::titre_langue, l), -1, -1, &title_w, nullptr);
            const double k = l == langue_kind::chinois ? 0.88 : 0.8;
            EXPECT_LT(b->x + b->area_w / 2, rt.view.width / 2 - title_w * k / 2) << int(l) << muet;
        }
    }
}

TEST_F(menus, a_language_chosen_in_the_window_shows_on_the_logo_once_it_is_back) {
    struct row {
        void (menus::*flag)();
        langue_kind langue;
        int logo_frame;
    };
    // The fixture starts in English, so in this order every row is a real change of language:
    // Chinese, French, then English again.
    const row rows[] = {{&menus::tap<drapeau_chinois>, langue_kind::chinois, 2},
                        {&menus::tap<drapeau_francais>, langue_kind::francais, 1},
                        {&menus::tap<drapeau_anglais>, langue_kind::anglais, 0}};
    open("menu");
    for (const auto& c : rows) {
        tap<bouton_options>();
        (this->*c.flag)();
        EXPECT_EQ(eg().langue, c.langue);
        int highlighted = 0;
        // Counting the highlighted flags as well as checking their language catches both a flag
        // left lit from the previous row and none lit at all.
        rt.world.each<drapeau>([&](drapeau& d) {
            highlighted += d.image_index == 1;
            if (d.image_index == 1) {
                EXPECT_EQ(d.langue, c.langue);
            }
        });
        EXPECT_EQ(highlighted, 1);
        EXPECT_EQ(stored_langue(), std::string(word(c.langue)));
        // The logo is frozen while the window is open, so the window is closed and a frame run
        // before its picture is read.
        tap<bouton_options>();
        step();
        EXPECT_EQ(rt.world.first<logo>()->image_index, c.logo_frame);
    }
}

TEST_F(menus, choosing_the_language_already_chosen_still_writes_it_and_clicks) {
    eg().langue = langue_kind::francais;
    open("menu");
    tap<bouton_options>();
    // Drops whatever the opening wrote or played, so the whole list of writes can be compared with
    // the single one the flag must make.
    rt.trace.clear_recorded();
    audio.plays.clear();
    tap<drapeau_francais>();
    EXPECT_EQ(writes(), std::vector<std::string>{"\"section\":\"langue\",\"key\":\"langue\",\"value\":\"francais\"}"});
    EXPECT_EQ(audio.plays["clic_1"], 1);
}

TEST_F(menus, the_reset_asks_once_and_yes_clears_the_progress_but_what_it_keeps) {
    auto& g = eg();
    g.langue = langue_kind::chinois;
    g.challenge_difficulte = 2;
    g.score_child_max = 321;
    g.challenge_level_unlock = 7;
    g.score_max[3] = 90;
    // A level in the middle and the last one, 30, so that a loop stopping one level short would be
    // noticed.
    g.nbre_etoiles[3] = 3;
    g.nbre_etoiles[30] = 1;
    open("menu");
    tap<bouton_options>();
    tap<bouton_reset>();
    // The second tap, with the question already open, must not create a second set of controls;
    // the counts below stay at 1.
    tap<bouton_reset>();
    EXPECT_EQ(n<bouton_oui>(), 1);
    EXPECT_EQ(n<bouton_non>(), 1);
    EXPECT_EQ(n<etes_vous_sur>(), 1);
    EXPECT_EQ(g.bouton_eval_on, 1);
    rt.trace.clear_recorded();
    tap<bouton_oui>();
    // The unlocked chapter, then each level's best score and stars, in order.
    const auto w = writes();
    // 61 is one write for the chapter and two for each of 30 levels. Level n has its score at
    // index 2n - 1 and its stars at 2n, so level 30 ends at 60. The assert stops the test before a
    // shorter list is indexed.
    ASSERT_EQ(w.size(), 61u);
    EXPECT_EQ(w[0], "\"section\":\"level\",\"key\":\"challenge\",\"value\":\"1\"}");
    EXPECT_EQ(w[1], "\"section\":\"score\",\"key\":\"challenge1\",\"value\":\"0\"}");
    EXPECT_EQ(w[2], "\"section\":\"score\",\"key\":\"nbre_etoiles1\",\"value\":\"0\"}");
    EXPECT_EQ(w[60], "\"section\":\"score\",\"key\":\"nbre_etoiles30\",\"value\":\"0\"}");
    EXPECT_EQ(g.challenge_level_unlock, 1);
    EXPECT_EQ(g.score_max[3], 0);
    EXPECT_EQ(g.nbre_etoiles[3], 0);
    EXPECT_EQ(g.nbre_etoiles[30], 0);
    EXPECT_EQ(g.animatique, 1);
    EXPECT_EQ(g.langue, langue_kind::chinois);
    EXPECT_EQ(g.challenge_difficulte, 2);
    EXPECT_EQ(g.score_child_max, 321);
    EXPECT_EQ(n<bouton_oui>() + n<bouton_non>() + n<etes_vous_sur>(), 0);
    EXPECT_EQ(n<ecran_flash>(), 1);
    EXPECT_EQ(g.bouton_eval_on, 0);
}

TEST_F(menus, no_cancels_the_reset_and_writes_nothing) {
    open("menu");
    tap<bouton_options>();
    tap<bouton_reset>();
    rt.trace.clear_recorded();
    tap<bouton_non>();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(n<bouton_oui>() + n<bouton_non>() + n<etes_vous_sur>(), 0);
    EXPECT_EQ(eg().bouton_eval_on, 0);
    tap<bouton_reset>();  // and it may be asked again
    EXPECT_EQ(n<bouton_oui>(), 1);
}

// The build's settings, as CMake gives them, for one test.
struct kept_config {
    // Copied on construction and put back by the destructor, so the settings return even when an
    // ASSERT leaves the test early. It must be declared before the first change to game_config(),
    // which outlives a single test.
    config saved = game_config();
    ~kept_config() { game_config() = saved; }
};

TEST_F(menus, the_partner_link_opens_only_on_a_release_on_it) {
    kept_config keep;
    game_config().partner_site = "https://partner.test/mobile/";
    // The form shown to the player drops the scheme and the final slash; the address opened
    // further down keeps both.
    EXPECT_EQ(game_config().partner_site_shown(), "partner.test/mobile");
    open("menu");
    tap<bouton_options>();
    auto* link = rt.world.first<bouton_link_partner>();
    ASSERT_NE(link, nullptr);
    // The finger stays down after this frame, so the pressed look can be checked before the finger
    // slides off and lifts.
    touch({{0, link->x, link->y}});
    EXPECT_EQ(link->actif, 1);
    EXPECT_DOUBLE_EQ(link->image_alpha, 0.7);
    touch({{0, link->x + 300, link->y + 300}});
    lift_all();
    EXPECT_EQ(link->actif, 0);
    EXPECT_DOUBLE_EQ(link->image_alpha, 1);
    EXPECT_EQ(count_events("url"), 0);
    tap(link->x, link->y);
    ASSERT_EQ(count_events("url"), 1);
    EXPECT_NE(events("url").front().find("https://partner.test/mobile/"), std::string::npos);
    // A release on it that began elsewhere opens nothing.
    drag(10, 10, link->x, link->y);
    EXPECT_EQ(count_events("url"), 1);
}

TEST_F(menus, a_build_with_no_partner_shows_no_partner_link) {
    kept_config keep;
    game_config().partner_site.clear();
    open("menu");
    tap<bouton_options>();
    ASSERT_NE(rt.world.first<fenetre_options>(), nullptr);
    EXPECT_EQ(n<bouton_link_partner>(), 0);
    // Where it would stand, a tap opens nothing.
    tap(rt.world.first<fenetre_options>()->x, rt.world.first<fenetre_options>()->y + 250);
    EXPECT_EQ(count_events("url"), 0);
}

// Every rating control (the options' button, the quit screen's "leave and
// rate") opens the store page when the build has one, else the game's own page.
TEST_F(menus, rating_opens_the_store_page_or_the_games_own_page_and_stays_on_the_menu) {
    // The rows go down the order of preference: the store wins even with a home page set, then the
    // home page, then the fixed address used when both are empty.
    struct row {
        const char *store_id, *home_page, *opened;
    } rows[] = {
        {"com.example.marelle", "https://home.test/", "market://details?id=com.example.marelle"},
        {"", "https://home.test/marelle/", "https://home.test/marelle/"},
        {"", "", "appstream://org.marelle.Marelle"},
    };
    kept_config keep;
    for (const row& c : rows) {
        game_config().store_id = c.store_id;
        game_config().home_page = c.home_page;
        rt.trace.clear_recorded();
        open("menu");
        tap<bouton_options>();
        tap<bouton_eval>();
        ASSERT_EQ(count_events("url"), 1) << c.opened;
        // The quotes on both sides make this an exact match of the address; a longer one that
        // merely starts the same would fail.
        EXPECT_NE(events("url").front().find(std::string("\"address\":\"") + c.opened + "\""), std::string::npos)
            << events("url").front();
        // More than twice the length of a fade, so a change of screen set off by the button would
        // have finished by now.
        step(60);
        EXPECT_EQ(rt.screens.current(), "menu");

        rt.trace.clear_recorded();
        open("room_quitter");
        tap<bouton_oui_quitter_eval>();
        ASSERT_EQ(count_events("url"), 1) << c.opened;
        EXPECT_NE(events("url").front().find(c.opened), std::string::npos) << events("url").front();
    }
}

TEST_F(menus, the_language_screen_writes_the_flag_and_fades_to_the_menu) {
    eg().langue = langue_kind::rien;
    open("init_langue");
    int highlighted = 0;
    rt.world.each<drapeau>([&](drapeau& d) { highlighted += d.image_index == 1; });
    // With no language chosen yet all three flags are lit, unlike in the options window, where
    // only the current one is.
    EXPECT_EQ(highlighted, 3);
    tap<drapeau_chinois>();
    EXPECT_EQ(eg().langue, langue_kind::chinois);
    EXPECT_EQ(eg().font, "font_chinoise");
    EXPECT_EQ(stored_langue(), "chinois");
    EXPECT_EQ(until_screen_changes(), 25);
    EXPECT_EQ(rt.screens.current(), "menu");
}

TEST_F(menus, exit_leads_to_the_quit_screen_and_each_answer_does_its_own) {
    open("menu");
    tap<bouton_exit>();
    until_screen_changes();
    ASSERT_EQ(rt.screens.current(), "room_quitter");
    EXPECT_EQ(rt.world.first<fille_quitter>() != nullptr, true);

    // "Ok, I stay...": back to the menu through the chalk, to the menu music.
    audio.plays.clear();
    tap<bouton_non_quitter>();
    EXPECT_EQ(audio.plays["clic_1"] + audio.plays["clic_2"], 0);
    until_screen_changes();
    EXPECT_EQ(rt.screens.current(), "menu");
    EXPECT_EQ(audio.looping.count("musique"), 1u);

    // "No. Bye bye!": the game ends at once.
    open("room_quitter");
    tap<bouton_oui_quitter>();
    EXPECT_TRUE(rt.screens.ended());
}

TEST_F(menus, leave_and_rate_opens_the_store_page_before_the_end) {
    open("room_quitter");
    rt.trace.clear_recorded();
    tap<bouton_oui_quitter_eval>();
    const auto& all = rt.trace.recorded();
    // Gives the first recorded event holding the text. The order of two iterators is the order of
    // the events, valid as long as no step adds to the record in between.
    auto at = [&](const char* what) {
        return std::find_if(all.begin(), all.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    ASSERT_NE(at("\"event\":\"url\""), all.end());
    // Both must be found before they are compared: a missing quit would give end(), which comes
    // after any url event and would let the comparison pass.
    ASSERT_NE(at("\"event\":\"quit\""), all.end());
    EXPECT_LT(at("\"event\":\"url\""), at("\"event\":\"quit\""));
    EXPECT_EQ(audio.plays["clic_1"], 1);
    EXPECT_EQ(audio.plays["clic_2"], 1);
}

TEST_F(menus, the_end_screen_plays_the_music_and_leads_back_to_the_map) {
    // Put in by hand to stand for a loop still playing on arrival; opening the screen must stop it
    // and start the menu music.
    audio.looping.insert("cour_recre");
    open("room_end");
    EXPECT_EQ(audio.looping.count("cour_recre"), 0u);
    EXPECT_EQ(audio.looping.count("musique"), 1u);
    auto* words = rt.world.first<bulle_end>();
    ASSERT_NE(words, nullptr);
    EXPECT_DOUBLE_EQ(words->image_angle, 180);
    step(40);
    tap<bouton_menu_challenge_end>();
    until_screen_changes();
    EXPECT_EQ(rt.screens.current(), "challenge_1");
}

TEST_F(menus, the_end_screen_is_a_finale_the_girl_hopping_for_joy_under_chalk_confetti) {
    draw_probe probe;
    // Set before the screen opens, so that the probe sees every frame. It empties its lists at the
    // start of each frame, so of() answers for the last one only.
    rt.draw.set_backend(&probe);
    open("room_end");
    step();
    // Her cheering picture, not the standing one.
    ASSERT_EQ(probe.of("spr_fille_bravo").size(), 1u);
    EXPECT_TRUE(probe.of("spr_fille").empty());
    auto* girl = rt.world.first<fille_end>();
    ASSERT_NE(girl, nullptr);
    const double place = girl->y;
    // She hops: her drawing goes up and comes down again; her place stays.
    double highest = place, lowest = place;
    // y grows downward, so the highest point is the smallest y. The girl must be drawn exactly
    // once in each frame, and the drawing must rise more than 25 above her place and sink less
    // than 20 below it.
    for (int i = 0; i < 80; ++i) {
        step();
        const auto q = probe.of("spr_fille_bravo");
        ASSERT_EQ(q.size(), 1u);
        highest = std::min(highest, q[0].y);
        lowest = std::max(lowest, q[0].y);
    }
    EXPECT_LT(highest, place - 25);
    EXPECT_LT(lowest, place + 20);
    EXPECT_DOUBLE_EQ(girl->y, place);
    // The confetti keep raining: long after the first shower, every piece is
    // drawn and a good share of them are in the view.
    step(1500);
    const auto bits = probe.of("spr_confettis");
    EXPECT_EQ(bits.size(), std::size_t(confettis::count));
    const auto in_view = std::count_if(bits.begin(), bits.end(), [&](const eng::quad& q) {
        return q.y >= rt.view.top && q.y <= rt.view.top + rt.view.height && q.x >= 0 && q.x <= rt.view.width;
    });
    EXPECT_GT(in_view, confettis::count / 3);
    // Behind the girl and her words, so that they stay clear.
    EXPECT_GT(rt.world.first<confettis>()->depth, girl->depth);
    EXPECT_GT(rt.world.first<confettis>()->depth, rt.world.first<bulle_end>()->depth);
    // The probe is local to this test, while TearDown still uses the runtime, so the fixture's own
    // backend goes back before the probe is destroyed.
    rt.draw.set_backend(&draw);
}

TEST_F(menus, a_resized_window_lays_the_menu_out_again) {
    open("menu");
    tap<bouton_options>();
    tap<bouton_reset>();
    // Measured at the fixture's first size; the question must keep this distance from the window
    // at every other size.
    const double question_above = rt.world.first<fenetre_options>()->y - rt.world.first<etes_vous_sur>()->y;
    struct row {
        int w, h;
    };
    // A wide window, a very tall one, then the starting size, which shows that the layout also
    // comes back.
    for (const row c : {row{1920, 1080}, row{1080, 2520}, row{720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt.view.adapt(c.w, c.h);
        // The new layout is read only after a frame has run with the adapted view.
        step();
        const double bottom = rt.view.height - 78;
        EXPECT_DOUBLE_EQ(rt.world.first<bouton_exit>()->y, bottom);
        EXPECT_DOUBLE_EQ(rt.world.first<bouton_options>()->y, bottom);
        const auto* f = rt.world.first<fenetre_options>();
        EXPECT_DOUBLE_EQ(f->y, rt.view.height / 2);
        EXPECT_DOUBLE_EQ(f->y - rt.world.first<etes_vous_sur>()->y, question_above);
    }
    // The frozen controls were placed too, and come back where the view wants them.
    tap<bouton_options>();
    EXPECT_DOUBLE_EQ(rt.world.first<bouton_challenge_mode>()->y, 500 + rt.view.port_offset);
}
