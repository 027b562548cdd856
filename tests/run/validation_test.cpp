// Presses during a run: which box a finger takes, how steps complete and
// score, the multi-tap chain, the row-together rule and the faults that lose.
#include "boxes/case_x2.h"
#include "boxes/case_long.h"
#include "run/bouton_run.h"
#include "../support/game_fixture.h"

using namespace marelle;

// The tests share one pattern: play() lays rows written as seven-character strings, touch() sends
// fingers and runs a frame, and the checks read the boxes, the step counter and the trace. The
// first laid row has number 2, so ligne_a_toucher reads 2 while that step is open and 3 once it is
// complete. Box pointers are taken before the press, because box() searches the current row and
// would look one row further on afterwards.
struct validation : game_fixture {
    // A running track made of these rows; the first row is current.
    void play(const std::vector<std::string>& rows) {
        moteur* mo = start_game({1, 0});
        lay_rows(*mo, rows);
        start_run();
        step(5);  // lets the step sounds' pacing counter pass its threshold
    }
    case_* box(int lane) {
        // Lanes run from 1 to 7 around lane 4 at 384, 80 units apart: lane 3 lies at 304, lane 7
        // at 624. These whole numbers are exact in a double, which is why the lookup may compare x
        // with ==.
        const double x = 384 + 80.0 * (lane - 4);
        case_* found = nullptr;
        rt.world.each<case_>([&](case_& c) {
            // A box that is already validated is skipped, so looking up a pressed lane again gives
            // null. The walk has no early exit, so the test on found keeps the first match.
            if (!found && c.validee == 0 && c.ligne == m()->ligne_a_toucher && c.x == x) found = &c;
        });
        return found;
    }
    // Adds the counts of several sound names, so a check can ask for one footstep without knowing
    // which variant was picked.
    int plays(std::initializer_list<const char*> names) {
        int n = 0;
        for (const char* s : names) n += audio.plays[s];
        return n;
    }
};

TEST_F(validation, two_fingers_pressing_a_two_box_step_in_one_frame_complete_it_with_one_footstep) {
    play({"0010100", "0001000"});
    case_* left = box(3);
    case_* right = box(5);
    touch({on(left, 0), on(right, 1)});
    EXPECT_NE(left->validee, 0);
    EXPECT_NE(right->validee, 0);
    EXPECT_EQ(m()->ligne_a_toucher, 3);
    EXPECT_EQ(eg().score_current, 1);
    EXPECT_EQ(plays({"double_pas_1", "double_pas_2"}), 1);
    EXPECT_FALSE(lost());
}

TEST_F(validation, a_finger_that_hits_nothing_is_forgiven_only_after_a_hit_in_the_same_frame) {
    struct miss_case {
        const char* what;
        int hitting_finger, missing_finger;
        bool lost;
    };
    const miss_case cases[] = {
        {"the miss is scanned after the hit", 0, 1, false},
        {"the miss is scanned before the hit", 1, 0, true},
    };
    for (const auto& c : cases) {
        play({"0001000", "0001000"});
        case_* b = box(4);
        // The other finger lands at x 650, 266 units right of the row's single box at 384, so it
        // hits nothing while staying near the current row. Swapping the finger numbers swaps the
        // scan order, since fingers are scanned from 0 up.
        touch({on(b, c.hitting_finger), {c.missing_finger, 650, b->y - 30}});
        EXPECT_EQ(lost(), c.lost) << c.what;
        EXPECT_NE(b->validee, 0) << c.what;  // the hit box is validated all the same
        if (c.lost) {
            EXPECT_EQ(events("lose").back().find("\"code\":0") != std::string::npos, true) << c.what;
        }
    }
}

TEST_F(validation, the_candy_completes_its_step_by_itself) {
    play({"0010009", "0001000"});
    touch({on(box(7), 0)});
    EXPECT_EQ(eg().score_current, 1);
    EXPECT_EQ(m()->ligne_a_toucher, 3);
    EXPECT_FALSE(lost());
}

TEST_F(validation, presses_on_another_row_or_a_validated_box_lose_within_600_units) {
    struct press_case {
        const char* what;
        int target_row_offset;  // 0: press the current box first, then its validated self
        bool lost;
    };
    // Rows lie 160 apart: the next row is 160 away, the fifth next 800.
    const press_case cases[] = {
        {"the next row", 1, true},
        {"three rows ahead", 3, true},
        {"five rows ahead, beyond 600 units", 5, false},
    };
    for (const auto& c : cases) {
        // Seven rows are numbered 2 to 8, so the farthest target, five ahead of row 2, exists as
        // row 7.
        play({"0001000", "0001000", "0001000", "0001000", "0001000", "0001000", "0001000"});
        case_* target = nullptr;
        rt.world.each<case_>([&](case_& b) {
            if (b.ligne == m()->ligne_a_toucher + c.target_row_offset) target = &b;
        });
        ASSERT_NE(target, nullptr) << c.what;
        touch({on(target, 0)});
        EXPECT_EQ(lost(), c.lost) << c.what;
        EXPECT_EQ(target->validee, 0) << c.what;
    }
    play({"0001000", "0001000"});
    case_* first = box(4);
    touch({on(first, 0)});
    // The lift makes the next touch a new press; without it the finger would just be held on the
    // box.
    lift_all();
    touch({on(first, 0)});  // a validated box is bare ground
    EXPECT_TRUE(lost());
}

TEST_F(validation, multi_tap_boxes_take_their_taps_and_score_once) {
    struct tap_case {
        const char* row;
        // One entry for each tap needed: Y takes two and Z three, with the point arriving at the
        // last.
        std::vector<double> score_after_each_tap;
    };
    const tap_case cases[] = {
        {"000Y000", {0, 1}},
        {"000Z000", {0, 0, 1}},
    };
    for (const auto& c : cases) {
        play({c.row, "0001000"});
        for (std::size_t t = 0; t < c.score_after_each_tap.size(); ++t) {
            case_x2* b = rt.world.first<case_x2>();
            ASSERT_NE(b, nullptr);
            const bool last = t + 1 == c.score_after_each_tap.size();
            touch({on(b, 0)});
            lift_all();
            EXPECT_EQ(eg().score_current, c.score_after_each_tap[t]) << c.row << " tap " << t;
            EXPECT_EQ(m()->ligne_a_toucher, last ? 3 : 2) << c.row << " tap " << t;
        }
        case_x2* done = rt.world.first<case_x2>();
        EXPECT_EQ(done->n_clic, 0);
        EXPECT_NE(done->validee, 0);
        EXPECT_EQ(rt.world.count<case_x2>(), 1);
        EXPECT_FALSE(lost()) << c.row;
    }
}

TEST_F(validation, two_fingers_on_one_two_tap_box_give_both_taps_in_one_frame) {
    play({"000Y000", "0001000"});
    case_x2* b = rt.world.first<case_x2>();
    touch({on(b, 0), on(b, 1, 10)});
    EXPECT_EQ(eg().score_current, 1);
    EXPECT_EQ(m()->ligne_a_toucher, 3);
    EXPECT_EQ(rt.world.first<case_x2>()->n_clic, 0);
}

TEST_F(validation, a_long_box_scores_its_bonus_only_when_it_completes_the_step) {
    struct order_case {
        const char* what;
        int plain_finger, long_finger;
        double score;
    };
    // Fingers are scanned from 0: the box of the higher finger completes the step.
    const order_case cases[] = {
        {"long box pressed last", 0, 1, 2},
        {"plain box pressed last", 1, 0, 1},
    };
    for (const auto& c : cases) {
        play({"1000200", "U000000", "0001000"});
        case_* plain = box(1);
        case_* long_box = box(5);
        // Confirms that the 2 in the row string made a case_2, since the bonus check would mean
        // nothing with a plain box there.
        ASSERT_NE(dynamic_cast<case_2*>(long_box), nullptr);
        touch({on(plain, c.plain_finger), on(long_box, c.long_finger)});
        EXPECT_EQ(eg().score_current, c.score) << c.what;
    }
}

TEST_F(validation, the_boxes_of_a_step_must_be_pressed_within_14_frames) {
    for (int gap : {14, 15}) {
        play({"0010100", "0001000"});
        case_* left = box(3);
        case_* right = box(5);
        const eng::scripted_touch held = on(left, 0);
        touch({held});
        // With the first press in frame 0, this loop holds through frame gap - 1, so the second
        // press comes exactly gap frames later: 14 still completes the step, 15 loses with code 5.
        for (int f = 1; f < gap; ++f) touch({held});
        EXPECT_FALSE(lost()) << gap;
        touch({held, on(right, 1)});
        EXPECT_EQ(lost(), gap == 15) << gap;
        if (gap == 15) {
            EXPECT_NE(events("lose").back().find("\"code\":5"), std::string::npos);
        } else {
            EXPECT_EQ(m()->ligne_a_toucher, 3);
        }
    }
}

TEST_F(validation, the_cloud_ends_the_track_and_opens_the_score_window_50_frames_later) {
    play({"000N000"});
    touch({on(box(4), 0)});
    EXPECT_EQ(m()->fin, 1);
    EXPECT_EQ(m()->v, 0);
    EXPECT_EQ(count_events("cloud"), 1);
    // The counter has already moved past the frame of the touch, hence the minus one. The window
    // is then looked for at that frame plus 50, which the 60 steps reach and pass.
    const long touched = rt.frame - 1;
    step(60);
    auto windows = events("window");
    ASSERT_FALSE(windows.empty());
    EXPECT_NE(windows.back().find("\"frame\":" + std::to_string(touched + 50)), std::string::npos) << windows.back();
    EXPECT_NE(windows.back().find("fenetre_score"), std::string::npos);
}

TEST_F(validation, a_held_box_pressed_again_is_not_a_second_touch_of_its_step) {
    // A long box and a plain box make one step of two.
    play({"1000200", "U000000", "0001000"});
    case_* long_box = box(5);
    const eng::scripted_touch holding = on(long_box, 0);
    touch({holding});
    EXPECT_EQ(long_box->touche, 1);
    EXPECT_EQ(m()->n_cases_touchees, 1);
    // A second finger on the held box does not complete the step.
    touch({holding, on(long_box, 1, 20)});
    // Had the second finger been counted, n_cases_touchees would have reached the two boxes of the
    // step and the row would have moved on to 3.
    EXPECT_EQ(m()->ligne_a_toucher, 2);
    EXPECT_TRUE(lost());  // bare ground near the current row
    EXPECT_EQ(long_box->doigt, 0);  // and the hold keeps its own finger
}

TEST_F(validation, a_run_lost_by_the_driver_scans_no_finger_in_that_frame) {
    struct lost_case {
        const char* what;
        int code;
    };
    const lost_case cases[] = {
        {"the second box of a step pressed in its fifteenth frame", 5},
        {"a box pressed as it passes its miss line", 6},
    };
    for (const auto& c : cases) {
        play({"0010100", "000P000", "0001000"});
        case_* left = box(3);
        case_* right = box(5);
        if (c.code == 5) {
            const eng::scripted_touch held = on(left, 0);
            for (int f = 0; f < 15; ++f) touch({held});
            touch({held, on(right, 1)});
        } else {
            // Both boxes cross 1200 in the next frame, the fingers on them.
            left->y = right->y = 1199.5;
            touch({on(left, 0, 0, 2), on(right, 1, 0, 2)});
        }
        ASSERT_TRUE(lost()) << c.what;
        EXPECT_NE(events("lose").back().find("\"code\":" + std::to_string(c.code)), std::string::npos) << c.what;
        // The run is lost before the fingers are looked at, so the press leaves no mark: no
        // validation, no step, no score. A loss found during the scan differs: there a later
        // finger still validates its box.
        EXPECT_EQ(right->validee, 0) << c.what;
        EXPECT_EQ(m()->ligne_a_toucher, 2) << c.what;
        EXPECT_EQ(eg().score_current, 0) << c.what;
        EXPECT_EQ(count_events("step"), 0) << c.what;
        // Clears the lose event, so that the next case cannot pass on this one's.
        rt.trace.clear_recorded();
    }
}

TEST_F(validation, a_press_on_a_control_of_the_run_is_no_press_on_the_track) {
    for (mode_kind mode : {mode_kind::challenge, mode_kind::child}) {
        moteur* mo = start_game({1, 0}, 1, mode);
        // The row is laid at 400 to bring it near the control; the distance check below proves
        // that this press would lose if it counted as bare ground.
        lay_rows(*mo, {"0001000", "0001000"}, 400);
        start_run();
        // The pause control of a challenge run, the home control of a child
        // run, each within 600 units of the row.
        bouton_run* control = rt.world.first<bouton_run>();
        ASSERT_NE(control, nullptr) << word(mode);
        ASSERT_LT(std::fabs(control->y - 30 - 400), 600) << word(mode);
        touch({{0, control->x, control->y - 30}});
        EXPECT_FALSE(lost()) << word(mode);
        EXPECT_EQ(m()->ligne_a_toucher, 2) << word(mode);
    }
}

namespace {

// A box kind of the test's own: validation asks the box what a touch does and
// what it scores, so a new kind needs nothing in run/.
struct winning_box : case_ {
    using lineage = eng::descends<winning_box, case_>;
    const char* kind() const override { return "winning_box"; }
    void touched(box_touch& t) override {
        validee = 1;
        seen = t;
        t.won = true;
    }
    int extra_points() const override { return 5; }
    box_touch seen;
};

}  // namespace

TEST_F(validation, a_new_box_kind_says_itself_what_its_touch_does_and_scores) {
    play({"0001000", "0001000"});
    case_* plain = box(4);
    auto* own = rt.world.create<winning_box>(plain->x, plain->y);
    own->ligne = plain->ligne;
    plain->destroy();
    step();
    touch({on(own, 0)});
    EXPECT_EQ(eg().score_current, 6);  // the step's point and the box's five
    EXPECT_EQ(own->seen.row_boxes, 1);
    EXPECT_NE(own->seen.footprint, nullptr);
    EXPECT_EQ(current_run()->phase(), run_phase::won);
    EXPECT_EQ(count_events("cloud"), 1);
}
