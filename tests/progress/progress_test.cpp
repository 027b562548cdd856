// Progress: the start-up load, every writer read back, stars that only rise,
// and the chapter check.
#include "effects/ecran_flash.h"
#include "game/config.h"
#include "levels/progress.h"
#include "screens/bouton_cheat.h"
#include "../support/game_fixture.h"
#include "game/key_config.h"
#include "levels/progress.h"

using namespace marelle;

// Drives real runs and the progress functions, then checks three places that must agree: the state
// behind eg(), the text kept in store.values, and the recorded events. play() starts a level on
// rows the test lays out, and each press_current_row() clears whichever row is due by then.
// writes() turns the recorded store writes into key=value text, so a test can check their order as
// well as their values. The tests call ini_save() to load the store into eg(), so stored values
// have to be in place before that call. The later tests cover the lane keys, which live in
// keys_config() and in a store section of their own.
struct progress : game_fixture {
    void play(const std::vector<std::string>& rows, int lvl = 1) {
        moteur* mo = start_game({1, 0}, lvl);
        lay_rows(*mo, rows);
        start_run();
        step(5);
    }
    case_* first_box() { return current_row().front(); }
    // Gives each box of the row its own finger number and sends them all in one touch, so a row of
    // two boxes counts as pressed together. Lifting afterwards makes the next call a new press,
    // not a held finger.
    void press_current_row() {
        std::vector<eng::scripted_touch> t;
        int f = 0;
        for (case_* c : current_row()) t.push_back(on(c, f++));
        touch(t);
        lift_all();
    }
    // Lists the recorded writes in the order they were made. The section is left out, so the
    // chapter (level section) and the difficulty would both appear as "challenge=...".
    std::vector<std::string> writes() {
        std::vector<std::string> out;
        for (const auto& e : events("ini_write")) {
            auto k = e.find("\"key\":\"");
            auto v = e.find("\"value\":\"");
            // 7 and 9 are the lengths of the two markers searched for, and each text runs up to
            // the next quote. An event holding "key":"challenge","value":"2" becomes challenge=2.
            out.push_back(e.substr(k + 7, e.find('"', k + 7) - k - 7) + "=" +
                          e.substr(v + 9, e.find('"', v + 9) - v - 9));
        }
        return out;
    }
};

TEST_F(progress, a_first_launch_reads_every_default) {
    ini_save();
    auto& g = eg();
    EXPECT_EQ(g.langue, langue_kind::rien);
    EXPECT_EQ(g.challenge_difficulte, 1);
    EXPECT_EQ(g.challenge_level_unlock, 1);
    // It is 1 on an empty store, while the tests below that load stored values expect 0.
    EXPECT_EQ(g.animatique, 1);
    EXPECT_EQ(g.score_child_max, 0);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(g.score_max[static_cast<std::size_t>(n)], 0);
        EXPECT_EQ(g.nbre_etoiles[static_cast<std::size_t>(n)], 0);
    }
    EXPECT_EQ(audio.channels(), 128);
}

TEST_F(progress, bad_stored_values_read_as_they_can) {
    // Entries are keyed by section and key together, which is needed because "challenge" names the
    // difficulty in one section and the chapter in another.
    store.values = {{{"langue", "langue"}, "klingon"},   {{"difficulte", "challenge"}, "hard"},
                    {{"level", "challenge"}, "99"},       {{"score", "nbre_etoiles3"}, "-4"},
                    {{"score", "challenge2"}, "12.5"},    {{"score", "child"}, ""}};
    ini_save();
    auto& g = eg();
    EXPECT_NE(g.langue, langue_kind::rien);  // a stored language, even unknown, skips the language screen
    EXPECT_EQ(g.challenge_difficulte, 1);     // not a number: the default
    EXPECT_EQ(g.challenge_level_unlock, 99);  // kept as read
    EXPECT_EQ(g.animatique, 0);
    // The load keeps the negative number as it is; stars_shown() is where it becomes 0.
    EXPECT_EQ(g.nbre_etoiles[3], -4);
    EXPECT_EQ(g.stars_shown(3), 0);
    EXPECT_EQ(g.score_max[2], 12.5);
    EXPECT_EQ(g.score_child_max, 0);
}

TEST_F(progress, winning_level_one_writes_its_stars_as_they_rise_and_opens_chapter_two) {
    // P is a row of one star box, Q a row of two boxes pressed together, and N the cloud that ends
    // the run. Each of the three rows is worth one star here.
    play({"000P000", "000Q000", "000N000"});
    press_current_row();
    EXPECT_EQ(eg().nbre_etoiles[1], 1);
    press_current_row();
    EXPECT_EQ(eg().nbre_etoiles[1], 2);
    EXPECT_EQ(eg().challenge_level_unlock, 2);
    press_current_row();
    EXPECT_EQ(eg().nbre_etoiles[1], 3);
    // Each new star is written first and followed by the chapter check, which writes the chapter
    // even when it stays at 1. The second star moves it to 2. The cloud also writes the best
    // score, challenge1, between its star and the check.
    const std::vector<std::string> want = {"nbre_etoiles1=1", "challenge=1", "nbre_etoiles1=2", "challenge=2",
                                           "nbre_etoiles1=3", "challenge1=3", "challenge=2"};
    EXPECT_EQ(writes(), want);
    // The check ran three times but the event is sent once, when the chapter really opens.
    EXPECT_EQ(services.events, std::vector<std::string>{"deblocage_level 2"});
    EXPECT_EQ(store.values[std::make_pair("level", "challenge")], "2");
    // Every writer opened the file and closed it again.
    EXPECT_EQ(store.opens, store.closes);
}

TEST_F(progress, stars_never_fall_and_a_level_with_three_writes_nothing) {
    struct start_case {
        double stars;
        std::vector<double> after_each_row;
        // How many store writes the whole run makes, not how many each row makes.
        std::size_t writes;
    };
    const start_case cases[] = {
        {2, {2, 2, 3}, 3},  // only the cloud raises: its two keys, then the chapter check
        {3, {3, 3, 3}, 0},
    };
    for (const auto& c : cases) {
        eg().nbre_etoiles[1] = c.stars;
        eg().challenge_level_unlock = 2;
        // Drops the writes recorded for the case before, as writes() reads everything recorded
        // since the last clearing.
        rt.trace.clear_recorded();
        play({"000P000", "000Q000", "000N000"});
        for (double want : c.after_each_row) {
            press_current_row();
            EXPECT_EQ(eg().nbre_etoiles[1], want);
        }
        EXPECT_EQ(writes().size(), c.writes) << c.stars;
    }
}

// Level 1 alone decides chapter 2, and it must stand at exactly 2 stars. After that, chapter n
// looks at three levels, 3n-4 to 3n-2, and seven stars among them open the next: chapter 2 reads
// levels 2 to 4, chapter 10 reads 26 to 28. In the cascade case levels 5 to 7 hold 3+3+1 and open
// chapter 4, then levels 8 to 10 hold 7 and open chapter 5 in the same call; levels 11 to 13 are
// empty, so it stops there.
TEST_F(progress, a_chapter_opens_at_its_seventh_star_and_the_check_cascades) {
    struct unlock_case {
        const char* what;
        double unlock;
        std::vector<std::pair<int, double>> stars;
        double want;
        std::vector<std::string> events;
    };
    const unlock_case cases[] = {
        {"level 1 at exactly 2 stars", 1, {{1, 2}}, 2, {"deblocage_level 2"}},
        {"level 1 at 3 stars never opens it", 1, {{1, 3}}, 1, {}},
        {"3 + 3 + 1", 2, {{2, 3}, {3, 3}, {4, 1}}, 3, {"deblocage_level 3"}},
        {"3 + 2 + 2", 2, {{2, 3}, {3, 2}, {4, 2}}, 3, {"deblocage_level 3"}},
        {"6 stars are not enough", 2, {{2, 3}, {3, 2}, {4, 1}}, 2, {}},
        {"two chapters at once",
         3,
         {{5, 3}, {6, 3}, {7, 1}, {8, 3}, {9, 3}, {10, 1}},
         5,
         {"deblocage_level 4", "deblocage_level 5"}},
        {"an open chapter sends nothing more", 3, {{2, 3}, {3, 3}, {4, 3}}, 3, {}},
        {"the last chapter", 10, {{26, 3}, {27, 3}, {28, 1}}, 11, {"deblocage_level 11"}},
        {"level 29 opens nothing", 11, {{29, 3}}, 11, {}},
        {"beyond the chapters no rule applies", 12, {{1, 2}}, 12, {}},
    };
    for (const auto& c : cases) {
        // The reset comes first because it would wipe the chapter and stars set below. Events and
        // store are emptied too, so nothing from an earlier case can satisfy this one.
        reset_etat_global();
        services.events.clear();
        store.values.clear();
        eg().challenge_level_unlock = c.unlock;
        for (auto [lvl, n] : c.stars) eg().nbre_etoiles[static_cast<std::size_t>(lvl)] = n;
        deblocage_niveau();
        EXPECT_EQ(eg().challenge_level_unlock, c.want) << c.what;
        EXPECT_EQ(services.events, c.events) << c.what;
        // Opening a chapter sets it to 1; a check that opens nothing leaves the 0 of the reset.
        EXPECT_EQ(eg().animatique, c.events.empty() ? 0 : 1) << c.what;
        // Written whether or not anything changed.
        EXPECT_EQ(store.values[std::make_pair("level", "challenge")], eng::store::format_number(c.want)) << c.what;
    }
}

TEST_F(progress, every_writer_reads_back_at_the_next_start) {
    auto& g = eg();
    // save_after_loss() picks what to store from the mode: the stars and best of level lvl in
    // challenge mode, the child best in child mode. That is why it is called once for each.
    g.lvl = 4;
    g.mode = mode_kind::challenge;
    g.nbre_etoiles[4] = 2;
    g.score_max[4] = 17;
    save_after_loss();
    g.mode = mode_kind::child;
    g.score_child_max = 230;
    save_after_loss();
    write_difficulty(2);
    g.langue = langue_kind::chinois;
    write_langue();
    g.challenge_level_unlock = 5;
    // Used here only as the writer of the chapter. Levels 11 to 13 have no stars, so 5 is stored
    // unchanged.
    deblocage_niveau();
    // Memory is wiped before loading, so the values checked below can only have come from the
    // store.
    reset_etat_global();
    ini_save();
    EXPECT_EQ(g.nbre_etoiles[4], 2);
    EXPECT_EQ(g.score_max[4], 17);
    EXPECT_EQ(g.score_child_max, 230);
    EXPECT_EQ(g.challenge_difficulte, 2);
    EXPECT_EQ(g.langue, langue_kind::chinois);
    // The font is not stored by this test; it follows from the language that was loaded.
    EXPECT_EQ(g.font, "font_chinoise");
    EXPECT_EQ(g.challenge_level_unlock, 5);
    EXPECT_EQ(g.animatique, 0);

    reset_progress();
    reset_etat_global();
    ini_save();
    EXPECT_EQ(g.challenge_level_unlock, 1);
    EXPECT_EQ(g.nbre_etoiles[4], 0);
    EXPECT_EQ(g.score_max[4], 0);
    // The reset leaves the language, the difficulty and the child best.
    EXPECT_EQ(g.langue, langue_kind::chinois);
    EXPECT_EQ(g.challenge_difficulte, 2);
    EXPECT_EQ(g.score_child_max, 230);
    // The reset writes zeros for the levels up to the last one, 30, and does not just drop their
    // keys.
    EXPECT_EQ(store.values[std::make_pair("score", "nbre_etoiles30")], "0");
    EXPECT_EQ(store.values[std::make_pair("score", "challenge30")], "0");
}

// A press less than 20 frames after the one before it counts, a later one only starts a new
// series, and two counted presses open the chapters. Frames 30, 49, 68: the first starts, the next
// two count. The control's creation starts a series too, so 5 and 24 are enough. After an opening
// the count starts over but the series goes on: of 30, 32, 34, 36, 38, the presses at 34 and 38
// both open.
TEST_F(progress, three_quick_presses_on_the_cheat_open_every_chapter) {
    struct cheat_case {
        const char* what;
        std::vector<int> press_frames;  // frames after the control's creation
        double unlock;
        int flashes;
    };
    const cheat_case cases[] = {
        {"from rest, the third of three presses 19 frames apart", {30, 49, 68}, 11, 1},
        {"from rest, two presses are not enough", {30, 49}, 1, 0},
        {"a gap of 20 frames starts the count again", {30, 50, 69}, 1, 0},
        {"within 20 frames of its creation the first press counts", {5, 24}, 11, 1},
        {"five quick presses open it twice", {30, 32, 34, 36, 38}, 11, 2},
    };
    for (const auto& c : cases) {
        reset_etat_global();
        rt.world.clear();
        rt.world.create<bouton_cheat>(300, 300);
        int flashes = 0;
        // Each pass sends one touch or one lift, so f is the age of the control in frames. Two
        // presses need a lifted frame between them, or the finger would simply stay down.
        for (int f = 0; f <= c.press_frames.back(); ++f) {
            const bool press = std::find(c.press_frames.begin(), c.press_frames.end(), f) != c.press_frames.end();
            const int before = rt.world.count<ecran_flash>();
            if (press) touch({{0, 300, 300}});
            else lift_all();
            // Adds one when the number of flashes rises during the frame. Counting only at the end
            // would miss a flash that had already gone.
            flashes += rt.world.count<ecran_flash>() > before;
        }
        EXPECT_EQ(eg().challenge_level_unlock, c.unlock) << c.what;
        EXPECT_EQ(flashes, c.flashes) << c.what;
        EXPECT_EQ(eg().animatique, 0) << c.what;  // the cheat changes memory only
    }
}

TEST_F(progress, the_development_controls_exist_only_in_a_development_start) {
    game_config().dev = false;
    place_dev_controls(100, 100);
    EXPECT_EQ(rt.world.count<bouton_test>(), 0);
    game_config().dev = true;
    place_dev_controls(100, 100);
    touch({{0, 100, 100}});
    lift_all();
    EXPECT_EQ(eg().challenge_level_unlock, 2);
    // The second control stands 100 to the right of the first and takes the chapter back down by
    // one.
    touch({{0, 200, 100}});
    lift_all();
    EXPECT_EQ(eg().challenge_level_unlock, 1);
    // The configuration is shared by the whole program, so the flag must be put back for the tests
    // that follow.
    game_config().dev = false;
}

// The lane keys are kept in a section of their own and read back at the
// next start; a swap keeps them seven different keys.
TEST_F(progress, lane_keys_changed_are_kept_for_the_next_start) {
    using namespace eng::key;
    // Sets the shared key configuration back to its defaults, whatever an earlier test left in it.
    // Lanes are numbered from 1 in changer_touche() and in the stored names, but from 0 in lanes.
    marelle::keys_config() = {};
    EXPECT_TRUE(marelle::changer_touche(1, q));
    EXPECT_EQ(store.values[std::make_pair("touches", "piste_1")], "Q");
    // Q belonged to lane 1 now: lane 1 takes lane 2's D in exchange.
    EXPECT_TRUE(marelle::changer_touche(2, q));
    EXPECT_EQ(marelle::keys_config().lanes[0], d);
    EXPECT_EQ(marelle::keys_config().lanes[1], q);
    for (int kept : {int(escape), int(enter), int(tab), int(up), int(eng::key::p), int(eng::key::m)})
        EXPECT_FALSE(marelle::changer_touche(3, kept)) << eng::key_name(kept);
    // Only lanes 1 to 7 exist, so lane 8 is refused even though Z is a free key.
    EXPECT_FALSE(marelle::changer_touche(8, z));
    // The next start reads them back.
    marelle::keys_config() = {};
    marelle::load_lane_keys();
    EXPECT_EQ(marelle::keys_config().lanes[0], d);
    EXPECT_EQ(marelle::keys_config().lanes[1], q);
    EXPECT_EQ(marelle::keys_config().lanes[3], space);
}

// One bad entry rejects the whole stored set, not just its own lane. In the "twice" case only lane
// 1 is stored: its K clashes with the default key of another lane.
TEST_F(progress, a_stored_set_of_lane_keys_that_cannot_play_reads_as_the_defaults) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
    } cases[] = {
        {"unknown name", {{"piste_2", "Spacebar"}}},
        {"a key the screens keep", {{"piste_3", "Escape"}}},
        {"a key twice", {{"piste_1", "K"}}},
        {"empty", {{"piste_7", ""}}},
    };
    for (const auto& c : cases) {
        store.values.clear();
        for (const auto& [k, v] : c.stored) store.values[std::make_pair(std::string("touches"), std::string(k))] = v;
        // Puts a key in play that is not a default, so the check fails if the load leaves the old
        // set alone.
        marelle::keys_config().lanes[0] = eng::key::z;
        marelle::load_lane_keys();
        EXPECT_EQ(marelle::keys_config().lanes, marelle::default_lane_keys) << c.name;
    }
    // Only some keys stored: the others keep their defaults.
    store.values.clear();
    // Lower case on purpose: the game stores "Q" in capitals but reads either form.
    store.values[std::make_pair(std::string("touches"), std::string("piste_1"))] = "a";
    marelle::load_lane_keys();
    EXPECT_EQ(marelle::keys_config().lanes[0], eng::key::a);
    EXPECT_EQ(marelle::keys_config().lanes[6], eng::key::l);
}

// A set the game read as the defaults (here Escape, and Q) stays out of play
// once a lane's key changes: the next start reads the keys that played.
TEST_F(progress, a_key_changed_over_a_set_that_could_not_play_keeps_the_set_that_played) {
    store.values.clear();
    store.values[std::make_pair(std::string("touches"), std::string("piste_1"))] = "Escape";
    store.values[std::make_pair(std::string("touches"), std::string("piste_2"))] = "Q";
    marelle::load_lane_keys();
    ASSERT_EQ(marelle::keys_config().lanes, marelle::default_lane_keys);
    // The change has to store the whole set in play, not lane 1 alone. With only piste_1 replaced
    // by A, the old Q of piste_2 would no longer be held back by Escape, and lane 2 would become Q
    // at the next start.
    EXPECT_TRUE(marelle::changer_touche(1, eng::key::a));
    auto played = marelle::default_lane_keys;
    played[0] = eng::key::a;
    EXPECT_EQ(marelle::keys_config().lanes, played);
    marelle::keys_config() = {};
    marelle::load_lane_keys();
    EXPECT_EQ(marelle::keys_config().lanes, played) << "lane 2: " << eng::key_name(marelle::keys_config().lanes[1]);
}
