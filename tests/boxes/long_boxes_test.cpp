// The long, reverse and sideways boxes: where each is taken, which line wins
// it, what a release short of that line does, and what leaving its shape does.
#include "boxes/case_long.h"
#include "boxes/trace_frottement.h"
#include "hold_fixture.h"

using namespace marelle;

namespace {

using offsets = std::vector<std::pair<double, double>>;

// One row of the tables that run_case plays. Offsets are taken from where the box stands in that
// frame and y grows downwards, so {0, -100} is a touch point above the origin. after_lift is
// compared only when lift is true; a case held still checks after_moves and finally alone.
struct slide_case {
    const char* what;
    std::vector<std::string> rows;  // the box's row comes first among the rows with a number
    int lane;
    offsets moves;  // the touch point from the box's origin, one frame each, following the box; the first presses
    bool lift;      // lifted after the moves; otherwise held still where the last move left it
    outcome after_moves, after_lift, finally;
    int end_prints;  // end-of-slide footprints left
    int releves;     // snd_pas_releve played
};

// Each string is one row of the track, and a case's lane is the one-based position of the box's
// character in it: the 2 of "0020000" is the third character, hence lane 3 in the tables.
const std::vector<std::string> two_up = {"0020000", "U000000"};
const std::vector<std::string> three_up = {"0003000", "U000000", "U000000"};
const std::vector<std::string> four_up = {"0004000", "U000000", "U000000", "U000000"};
const std::vector<std::string> reverse = {"U000000", "000R000"};
constexpr auto held = outcome::held, won = outcome::won, relache = outcome::lost_relache,
               sortie = outcome::lost_sortie;

// A lift that settles the box plays the release sound once. A lift that leaves it waiting plays it
// once and the later win plays it again, so case_2 expects 2 sounds when lifted at -65 but 1 when
// lifted at -100. Held still to the end, case_4 is lost where case_2 is won, because it gets no
// flag while it is held.
const slide_case vertical_cases[] = {
    {"case_2 slid into its far cell and lifted", two_up, 3, {{0, 0}, {0, -100}}, true, held, won, won, 1, 1},
    {"case_2 lifted with its touch point between y-80 and y-50 waits, then is won", two_up, 3,
     {{0, 0}, {0, -65}}, true, held, held, won, 1, 2},
    {"case_2 lifted short of y-50", two_up, 3, {{0, 0}, {0, -40}}, true, held, relache, relache, 0, 1},
    {"case_2 held still is won when its far end passes the touch point", two_up, 3, {{0, 0}}, false, held, held,
     won, 1, 1},
    {"case_2 slid sideways off its cells", two_up, 3, {{0, 0}, {100, -20}}, false, sortie, sortie, sortie, 0, 0},
    {"case_2 slid sideways off after its flag", two_up, 3, {{0, 0}, {0, -100}, {120, -100}}, false, won, won, won,
     1, 1},
    {"case_3 lifted in its last cell", three_up, 4, {{0, 0}, {0, -260}}, true, held, won, won, 1, 1},
    {"case_3 past its line, slid back below it and lifted", three_up, 4, {{0, 0}, {0, -260}, {0, -200}}, true,
     held, relache, relache, 0, 1},
    {"case_4 lifted in its last cell", four_up, 4, {{0, 0}, {0, -420}}, true, held, won, won, 1, 1},
    {"case_4 held until its far end passes the touch point", four_up, 4, {{0, 0}, {0, -420}}, false, held, held,
     sortie, 0, 0},
    {"case_retour_2 touched below y+60 and lifted at once", reverse, 4, {{0, 70}}, true, held, won, won, 1, 1},
    {"case_retour_2 lifted short of its line", reverse, 4, {{0, 0}, {0, 20}}, true, held, relache, relache, 0, 1},
    {"case_retour_2 past its line, slid back and lifted waits, then is won", reverse, 4,
     {{0, 0}, {0, 100}, {0, 20}}, true, held, held, won, 1, 2},
    {"case_retour_2 slid down into its lower cell and lifted", reverse, 4, {{0, 0}, {0, 150}}, true, held, won, won,
     1, 1},
};

// How far from the origin a first press may land depends on the kind: case_droite takes 95 and
// refuses 105, while case_droite_3 takes 85 and refuses 95. A refused press expects sortie from
// the first check on, with no release sound. A win by lifting leaves no end footprint here; a win
// by the row moving out from under the finger leaves one.
const slide_case sideways_cases[] = {
    {"case_droite taken on its second cell", {"00D0000"}, 3, {{105, 0}}, false, sortie, sortie, sortie, 0, 0},
    {"case_droite taken 95 right of its origin is within reach, and past its line", {"00D0000"}, 3, {{95, 0}},
     true, held, won, won, 0, 1},
    {"case_droite_3 taken 95 right of its origin", {"00E0000"}, 3, {{95, 0}}, false, sortie, sortie, sortie, 0, 0},
    {"case_droite_3 taken 85 right of its origin and lifted there", {"00E0000"}, 3, {{85, 0}}, true, held,
     relache, relache, 0, 1},
    {"case_droite_4 taken 95 right of its origin", {"F000000"}, 1, {{95, 0}}, false, sortie, sortie, sortie, 0, 0},
    {"case_gauche taken on its second cell", {"0000G00"}, 5, {{-105, 0}}, false, sortie, sortie, sortie, 0, 0},
    {"case_gauche_3 taken 95 left of its origin", {"000000H"}, 7, {{-95, 0}}, false, sortie, sortie, sortie, 0, 0},
    {"case_gauche_4 taken 95 left of its origin", {"000000I"}, 7, {{-95, 0}}, false, sortie, sortie, sortie, 0, 0},
    {"case_gauche touched between x-60 and x-100 and lifted at once", {"0000G00"}, 5, {{-80, 0}}, true, held, won,
     won, 0, 1},
    {"case_droite not followed down before its line", {"00D0000"}, 3, {{0, 0}}, false, held, held, sortie, 0, 0},
    {"case_droite not followed down after its line", {"00D0000"}, 3, {{0, 0}, {100, 0}}, false, held, held, won,
     1, 1},
    {"case_droite lifted after its line", {"00D0000"}, 3, {{0, 0}, {100, 0}}, true, held, won, won, 0, 1},
    {"case_gauche_4 slid to its far cell and lifted", {"000000I"}, 7, {{0, 0}, {-200, 0}, {-420, 0}}, true, held,
     won, won, 0, 1},
    {"case_droite_3 past its line, slid back and lifted", {"00E0000"}, 3, {{0, 0}, {260, 0}, {200, 0}}, true,
     held, relache, relache, 0, 1},
};

}  // namespace

struct long_boxes : hold_fixture {
    void run_case(const slide_case& c) {
        SCOPED_TRACE(c.what);
        play(c.rows);
        case_tenue* b = box_at(c.lane);
        ASSERT_NE(b, nullptr);
        eng::scripted_touch last{};
        for (auto [dx, dy] : c.moves) {
            last = at(b, 0, dx, dy);
            touch({last});
        }
        EXPECT_EQ(name(of(b)), name(c.after_moves));
        if (c.lift) {
            lift_all();
            EXPECT_EQ(name(of(b)), name(c.after_lift));
            // The box may still be waiting after the lift, as case_2 is at -65, so it gets the
            // frames it needs before its last outcome is compared.
            run_out(b);
        } else {
            // Repeats the stored finger position instead of asking at() again, so the box moves on
            // under a finger that stays put. The limit of 600 frames ends the loop if the hold
            // never ends; the check below then fails, as no case expects held at the end.
            for (int i = 0; i < 600 && b->touche == 1; ++i) touch({last});
        }
        EXPECT_EQ(name(of(b)), name(c.finally));
        EXPECT_EQ(static_cast<int>(footprints(0).size()), c.end_prints);
        EXPECT_EQ(audio.plays["snd_pas_releve"], c.releves);
        EXPECT_LE(count_events("lose"), 1);
        // A lost box must report finger 0, the one finger these cases use.
        if (of(b) != outcome::won && of(b) != outcome::held) {
            EXPECT_EQ(lose_code(), 0);
        }
        // All cases of a table run in one fixture, so without this the sounds of one case would be
        // counted again in the next.
        audio.plays.clear();
    }
};

TEST_F(long_boxes, vertical_and_reverse_boxes_win_and_lose_by_their_lines) {
    for (const auto& c : vertical_cases) run_case(c);
}

TEST_F(long_boxes, sideways_boxes_are_taken_at_their_origin_and_won_along_their_row) {
    for (const auto& c : sideways_cases) run_case(c);
}

TEST_F(long_boxes, case_2_sets_its_flag_by_the_finger_and_case_4_never_does) {
    struct flag_case {
        const char* what;
        std::vector<std::string> rows;
        int lane;
        double touch_dy;  // the touch point from the origin
        int flag;
    };
    // The finger is 30 above its touch point, which matters for case_2, whose flag goes by the
    // finger: -60 puts it at -90, beyond -80, and -40 puts it at -70, short of it. case_3 and
    // case_retour_2 go by the touch point itself, so -250 and -230 lie on either side of -240.
    const flag_case cases[] = {
        {"case_2, finger above y-80", two_up, 3, -60, 1},
        {"case_2, finger below y-80", two_up, 3, -40, 0},
        {"case_3, touch point above y-240", three_up, 4, -250, 1},
        {"case_3, touch point below y-240", three_up, 4, -230, 0},
        {"case_4, in its last cell", four_up, 4, -470, 0},
        {"case_retour_2, touch point below y+60", reverse, 4, 70, 1},
        {"case_retour_2, touch point above y+60", reverse, 4, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.rows);
        case_tenue* b = box_at(c.lane);
        ASSERT_NE(b, nullptr);
        touch({at(b, 0, 0, 0)});
        touch({at(b, 0, 0, c.touch_dy)});
        EXPECT_EQ(b->case_gagnee, c.flag);
        EXPECT_EQ(b->touche, 1);
    }
}

TEST_F(long_boxes, a_path_kind_taken_too_far_in_loses_at_once_and_stays_held) {
    struct first_touch_case {
        const char* what;
        std::vector<std::string> rows;
        int lane;
        double touch_dy;
        bool lost;
    };
    // touch_dy is the touch point, so the finger distance in each text is 30 less: -70 is a finger
    // at -100 and 140 is a finger at 110. Each pair lies on both sides of the limit without fixing
    // its exact place.
    const first_touch_case cases[] = {
        {"case_2 on its far cell, finger 100 above its origin", two_up, 3, -70, true},
        {"case_2 with the finger 80 above its origin", two_up, 3, -50, false},
        {"case_retour_2 with the finger 110 below its origin", reverse, 4, 140, true},
        {"case_retour_2 with the finger 90 below its origin", reverse, 4, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.rows);
        case_tenue* b = box_at(c.lane);
        ASSERT_NE(b, nullptr);
        touch({at(b, 0, 0, c.touch_dy)});
        EXPECT_EQ(lost(), c.lost);
        EXPECT_EQ(b->touche, 1);  // still held either way
        if (c.lost) {
            EXPECT_EQ(lose_code(), 0);
            EXPECT_NE(events("lose")[0].find("\"erreur\":\"0\""), std::string::npos);
        }
        // A second frame shows that the hold outlasts the frame in which the fault was found.
        touch({at(b, 0, 0, c.touch_dy)});
        EXPECT_EQ(b->touche, 1);
    }
}

TEST_F(long_boxes, a_box_won_by_leaving_its_shape_is_not_decided_again_by_a_lift_in_the_same_frame) {
    // case_3 past its line, then lifted off its cells and below its line in one frame.
    play(three_up);
    case_tenue* b = box_at(4);
    touch({at(b, 0, 0, 0)});
    touch({at(b, 0, 0, -260)});
    // lift_at takes the finger's own position, hence the extra 30. The touch point ends 200 to the
    // side, off the cells, and at -200, short of the line at -240. Leaving the shape with the flag
    // set wins, while a lift at that height alone would lose, so a box decided twice would show a
    // loss, a second sound or a second footprint.
    lift_at(0, b->x + 200, b->y - 200 - 30);
    EXPECT_EQ(name(of(b)), name(outcome::won));
    EXPECT_FALSE(lost());
    EXPECT_EQ(audio.plays["snd_pas_releve"], 1);
    EXPECT_EQ(footprints(0).size(), 1u);
}

TEST_F(long_boxes, an_end_footprint_of_a_third_or_fourth_finger_is_a_hand_print_laid_straight) {
    for (int finger : {1, 2, 3}) {
        SCOPED_TRACE(finger);
        play(two_up);
        case_tenue* b = box_at(3);
        touch({at(b, finger, 0, 0)});
        touch({at(b, finger, 0, -100)});
        lift_all();
        auto prints = footprints(0);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0]->sprite_index, sprite_id(finger >= 2 ? "spr_trace_main" : "spr_trace"));
        // A footprint made by a plain touch gets a random tilt; the one at the end of a slide must
        // not.
        EXPECT_EQ(prints[0]->image_angle, 0);
        EXPECT_NEAR(prints[0]->x, b->x, 1e-9);
        EXPECT_NEAR(prints[0]->y, b->y - 100, 10);  // the box moved on during the lift's frame
    }
}

TEST_F(long_boxes, none_of_them_rubs_chalk_off) {
    play(four_up);
    case_tenue* b = box_at(4);
    touch({at(b, 0, 0, 0)});
    // A chalk path held this long would have left several marks, the first after 5 frames and then
    // one every 10. The check that the box is still held matters as well: had the hold ended
    // early, finding no marks would prove nothing.
    for (int i = 0; i < 40; ++i) touch({at(b, 0, 0, 0)});
    EXPECT_EQ(b->touche, 1);
    EXPECT_EQ(rt.world.count<trace_frottement>(), 0);
}
