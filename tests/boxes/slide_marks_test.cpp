// What touches and slides leave on the ground: footprints and hand prints,
// their mirror and tilt, pebbles that hop and bounce to rest, and the
// sparkles and pebbles of a slide.
#include "boxes/cailloux.h"
#include "effects/etoile_touch.h"
#include "hold_fixture.h"

using namespace marelle;

struct slide_marks : hold_fixture {};

TEST_F(slide_marks, a_third_or_fourth_finger_leaves_a_hand_print) {
    for (int finger = 0; finger < 4; ++finger) {
        SCOPED_TRACE(finger);
        play({"0001000", "0001000"});
        case_* b = current_row().front();
        touch({on(b, finger)});
        auto taps = footprints(1);
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[0]->sprite_index, sprite_id(finger >= 2 ? "spr_trace_main" : "spr_trace"));
    }
}

TEST_F(slide_marks, a_footprint_left_of_the_centre_is_mirrored_and_tilted_the_other_way) {
    struct side_case {
        double x;
        double xscale;
        double lo, hi;  // its tilt lies in [lo, hi]
    };
    const side_case cases[] = {
        {200, -1, 0, 20},
        {383, -1, 0, 20},
        {384, 1, -20, 0},  // on the centre: not mirrored
        {600, 1, -20, 0},
    };
    start_game({1, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        double smallest = 90, largest = -90;
        for (int i = 0; i < 200; ++i) {
            trace* t = rt.world.create<trace>(c.x, 500);
            EXPECT_EQ(t->image_xscale, c.xscale);
            EXPECT_EQ(t->image_index, 1);
            EXPECT_GE(t->image_alpha, 0.5);
            EXPECT_LT(t->image_alpha, 0.8);
            smallest = std::min(smallest, t->image_angle);
            largest = std::max(largest, t->image_angle);
            t->destroy();
        }
        EXPECT_GE(smallest, c.lo);
        EXPECT_LE(largest, c.hi);
        EXPECT_GT(largest - smallest, 15);  // spread over the range, not one fixed tilt
    }
}

TEST_F(slide_marks, a_pebble_hops_falls_and_bounces_lower_each_time_while_sliding_to_rest) {
    start_game({1, 0});
    for (int n = 0; n < 20; ++n) {
        cailloux* p = rt.world.create<cailloux>(384, 600);
        ASSERT_EQ(p->h, 1);
        ASSERT_GE(p->vy, 3);
        ASSERT_LT(p->vy, 8);
        ASSERT_GE(p->speed, 7);
        ASSERT_LT(p->speed, 19);
        std::vector<double> h{p->h};
        for (int i = 0; i < 120; ++i) {
            const double speed = p->speed, vy = p->vy;
            p->update();
            // Ground friction in every update; a bounce slows it down more and
            // sends it back up at half the speed it fell, less gravity.
            const bool bounced = p->h == 0;
            EXPECT_NEAR(p->speed, speed * 0.95 * (bounced ? 0.5 : 1), 1e-9);
            EXPECT_NEAR(p->vy, (bounced ? -vy * 0.5 : vy) - 2, 1e-9);
            h.push_back(p->h);
        }
        std::vector<double> peaks;
        for (std::size_t i = 1; i + 1 < h.size(); ++i)
            if (h[i] > h[i - 1] && h[i] >= h[i + 1]) peaks.push_back(h[i]);
        ASSERT_GE(peaks.size(), 2u);
        EXPECT_GT(peaks[0], 1);
        for (std::size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]);
        EXPECT_LT(p->h, 1);
        EXPECT_LT(p->speed, 0.1);
        p->destroy();
    }
}

TEST_F(slide_marks, a_held_box_throws_one_sparkle_every_update_and_a_pebble_now_and_then) {
    play({"0004000", "U000000", "U000000", "U000000"});
    case_tenue* b = box_at(4);
    touch({at(b, 0, 0, 0)});
    std::uint64_t sparkle_id = newest_id(), pebble_id = sparkle_id;
    int pebbles = 0;
    const int frames = 120;
    for (int i = 0; i < frames; ++i) {
        touch({at(b, 0, 0, 0)});
        ASSERT_EQ(b->touche, 1);
        EXPECT_EQ(created_since<etoile_touch>(sparkle_id), 1);
        pebbles += created_since<cailloux>(pebble_id);
    }
    EXPECT_GT(pebbles, frames / 4 - 15);
    EXPECT_LT(pebbles, frames / 4 + 15);
}
