// The lane keys make fingers for the touch rules and nothing else: chords
// step rows, a fifth key does nothing, a key on a lane with nothing to press
// loses as a finger there would, and a held key plays a held box along its
// course, lifting it early losing as lifting a finger would.
#include <functional>
#include <string>
#include <vector>

#include "boxes/case_long.h"
#include "game/key_config.h"
#include "hold_fixture.h"

namespace {

struct lane_keys : hold_fixture {
    static int key_of(int lane) { return marelle::keys_config().lanes[static_cast<std::size_t>(lane - 1)]; }
    // Exactly the keys of these lanes held during the next frame.
    void hold(const std::vector<int>& lanes) {
        std::vector<int> codes;
        for (int lane : lanes) codes.push_back(key_of(lane));
        rt.keys.set_exact(codes);
        rt.step();
    }
    // A track of these rows, started with lane 4's key on the start box.
    void play_by_keys(const std::vector<std::string>& rows) {
        rt.trace.clear_recorded();
        marelle::moteur* mo = start_game({1, 0});
        lay_rows(*mo, rows);
        hold({4});
        hold({});
        step(5);
    }
    int held_fingers() const { return rt.fingers.held_count(); }
    // A track whose first row is this one, its held box in lane 4 come far
    // enough down to be pressed.
    marelle::case_tenue* held_box_coming(const char* row) {
        play_by_keys({row, "0000000"});
        EXPECT_TRUE(run_until_row_at(500)) << row;
        return box_at(4);
    }
};

TEST_F(lane_keys, lane_4_presses_and_releases_the_start_box) {
    start_game({1, 0});
    hold({4});
    EXPECT_EQ(rt.fingers.finger_of_key(key_of(4)), 0);
    EXPECT_EQ(rt.fingers[0].x, 384);
    EXPECT_EQ(rt.fingers[0].y + 30, 880);
    EXPECT_EQ(marelle::eg().start, 0);
    hold({});
    EXPECT_EQ(marelle::eg().start, 1);
    EXPECT_EQ(count_events("run_start"), 1);
}

TEST_F(lane_keys, a_chord_of_two_three_or_four_keys_steps_its_row) {
    struct chord {
        const char* row;
        std::vector<int> lanes;
    };
    const chord chords[] = {
        {"0011000", {3, 4}},
        {"1000101", {1, 5, 7}},
        {"1101100", {1, 2, 4, 5}},
    };
    for (const auto& c : chords) {
        play_by_keys({c.row, "0001000"});
        ASSERT_TRUE(run_until_row_at(600)) << c.row;
        const int row = m()->ligne_a_toucher;
        hold(c.lanes);
        EXPECT_EQ(held_fingers(), static_cast<int>(c.lanes.size())) << c.row;
        hold({});
        EXPECT_EQ(m()->ligne_a_toucher, row + 1) << c.row;
        EXPECT_EQ(count_events("step"), 1) << c.row;
        EXPECT_FALSE(lost()) << c.row;
    }
}

TEST_F(lane_keys, a_fifth_key_held_at_once_does_nothing) {
    play_by_keys({"1101100", "0001000"});
    ASSERT_TRUE(run_until_row_at(600));
    // Lane 7 has no box: a finger there would lose the run; the fifth key has none.
    hold({1, 2, 4, 5, 7});
    EXPECT_EQ(held_fingers(), 4);
    EXPECT_EQ(rt.fingers.finger_of_key(key_of(7)), -1);
    hold({});
    EXPECT_FALSE(lost());
    EXPECT_EQ(count_events("step"), 1);
}

TEST_F(lane_keys, a_key_on_a_lane_with_no_box_of_the_row_loses_as_a_finger_there_would) {
    // The same press by a finger at the row's height in that lane, then by the key.
    std::string by_finger, by_key;
    for (bool key : {false, true}) {
        play_by_keys({"0001000", "0001000"});
        ASSERT_TRUE(run_until_row_at(600));
        const double row_y = current_row().front()->y;
        if (key) {
            hold({1});
        } else {
            // Where the key's finger goes: the track moves by the next frame.
            const double dy = m()->v_dest + (m()->v - m()->v_dest) / 10;
            touch({{0, lane_x(1), row_y + dy - 30}});
        }
        lift_all();
        hold({});
        ASSERT_TRUE(lost()) << (key ? "key" : "finger");
        (key ? by_key : by_finger) = events("lose").front().substr(events("lose").front().find("\"event\""));
    }
    EXPECT_EQ(by_key, by_finger);
}

// Each held kind by its letter in a row of lane 4.
struct held_case {
    const char* name;
    const char* row;
};
const held_case held_kinds[] = {
    {"long box of two rows", "0002000"},
    {"long box of three rows", "0003000"},
    {"path", "000A000"},
    {"long path", "000B000"},
    {"sideways box to the right", "000D000"},
    {"sideways box to the left", "000G000"},
    {"reverse box", "000R000"},
};

TEST_F(lane_keys, a_key_held_to_the_end_plays_a_held_box) {
    for (const auto& h : held_kinds) {
        marelle::case_tenue* box = held_box_coming(h.row);
        ASSERT_NE(box, nullptr) << h.name;
        const double x0 = box->x;
        hold({4});
        ASSERT_EQ(box->touche, 1) << h.name;
        double farthest = 0;
        for (int i = 0; i < 600 && box->touche == 1; ++i) {
            hold({4});
            farthest = std::max(farthest, std::abs(rt.fingers[0].x - x0));
        }
        EXPECT_STREQ(name(of(box)), name(outcome::won)) << h.name;
        if (std::string(h.row).find_first_of("DG") != std::string::npos) {
            EXPECT_GT(farthest, 160) << h.name << ": the finger slides across";
        }
        hold({});
        EXPECT_FALSE(lost()) << h.name;
    }
}

TEST_F(lane_keys, the_longest_box_is_won_by_lifting_the_key_in_its_last_cell) {
    // A four-row box has no flag: its finger must be lifted past its line,
    // before the box has gone from under it.
    marelle::case_tenue* box = held_box_coming("0004000");
    ASSERT_NE(box, nullptr);
    hold({4});
    for (int i = 0; i < 600 && rt.fingers[0].y + 30 > box->y - 400 - 20; ++i) hold({4});
    hold({});
    EXPECT_STREQ(name(of(box)), name(outcome::won));
}

TEST_F(lane_keys, lifting_the_key_early_loses_as_lifting_a_finger_would) {
    for (const auto& h : held_kinds) {
        marelle::case_tenue* box = held_box_coming(h.row);
        ASSERT_NE(box, nullptr) << h.name;
        hold({4});
        hold({4});
        hold({});
        run_out(box);
        EXPECT_STREQ(name(of(box)), name(outcome::lost_relache)) << h.name;
    }
}

TEST_F(lane_keys, a_key_pressed_again_is_a_new_press) {
    play_by_keys({"0001000", "0001000", "0001000"});
    ASSERT_TRUE(run_until_row_at(600));
    hold({4});
    // Held on: the next row comes, and a held key presses nothing more.
    for (int i = 0; i < 60; ++i) hold({4});
    EXPECT_EQ(count_events("step"), 1);
    hold({});
    ASSERT_TRUE(run_until_row_at(600));
    hold({4});
    hold({});
    EXPECT_EQ(count_events("step"), 2);
    EXPECT_FALSE(lost());
}

TEST_F(lane_keys, a_tap_quicker_than_a_frame_presses_its_box) {
    play_by_keys({"0001000", "0001000"});
    ASSERT_TRUE(run_until_row_at(600));
    rt.keys.press(key_of(4));
    rt.keys.release(key_of(4));
    step();
    EXPECT_EQ(count_events("step"), 1);
    EXPECT_EQ(held_fingers(), 0);
    EXPECT_FALSE(lost());
}

// The start box tapped quicker than a frame (a key or a finger down and up
// between two frames, as a window's events can come) starts the run; the
// tap was the start's, not a press beside the first row.
TEST_F(lane_keys, the_start_box_tapped_quicker_than_a_frame_starts_the_run_and_loses_nothing) {
    const std::function<void()> taps[] = {
        [&] {
            rt.keys.press(key_of(4));
            rt.keys.release(key_of(4));
            step();
        },
        [&] { touch({{0, 384, 850, true}}); },
    };
    for (const auto& tap_start : taps) {
        rt.trace.clear_recorded();
        start_game({1, 0});
        step(5);
        tap_start();
        EXPECT_EQ(count_events("run_start"), 1);
        step(5);
        EXPECT_FALSE(lost());
        EXPECT_EQ(held_fingers(), 0);
    }
}

TEST_F(lane_keys, a_script_leaves_the_keys_fingers_alone) {
    play_by_keys({"0001000", "0000000"});
    hold({4});
    const int f = rt.fingers.finger_of_key(key_of(4));
    ASSERT_GE(f, 0);
    // An exact set of fingers that says nothing of the key's.
    rt.fingers.set_exact({{f, 100, 100}, {f == 0 ? 1 : 0, 600, 100}});
    EXPECT_EQ(rt.fingers.finger_of_key(key_of(4)), f);
    EXPECT_NE(rt.fingers[f].x, 100);
    rt.fingers.set_exact({});
    EXPECT_TRUE(rt.fingers[f].held);
}

}  // namespace
