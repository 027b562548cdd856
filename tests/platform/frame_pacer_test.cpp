// The fixed-step pacer: frames per display refresh, stalls, odd clocks, and
// the motion a display of any rate shows when each refresh draws the game
// between its last two steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_platform.h"
#include "../support/shown_track.h"

namespace {

constexpr double step = plat::frame_pacer::step_ms;

// elapsed and frames run in parallel: frames[i] is what the call given elapsed[i] must return.
struct pacing_case {
    const char* name;
    std::vector<double> elapsed;
    std::vector<int> frames;
};

TEST(FramePacer, FramesPerCall) {
    const pacing_case cases[] = {
        {"60 Hz, exact", {step, step, step, step}, {1, 1, 1, 1}},
        {"60 Hz, rounded up", {16.7, 16.7, 16.7}, {1, 1, 1}},
        {"120 Hz", {1000.0 / 120, 1000.0 / 120, 1000.0 / 120, 1000.0 / 120}, {1, 0, 1, 0}},
        {"60 Hz, a little early or late", {step, step - 5, step + 7, step - 3, step + 1}, {1, 1, 1, 1, 1}},
        {"30 Hz", {1000.0 / 30, 1000.0 / 30}, {2, 2}},
        {"a 500 ms stall runs two, then steady", {500, step, step}, {2, 1, 1}},
        {"a short hitch keeps its remainder", {40, 10}, {2, 1}},
        {"zero", {0, 0}, {0, 0}},
        {"a clock going back runs nothing", {-50, step}, {0, 1}},
    };
    for (const auto& c : cases) {
        plat::frame_pacer p;
        std::vector<int> got;
        for (double e : c.elapsed) got.push_back(p.advance(e));
        EXPECT_EQ(got, c.frames) << c.name;
        EXPECT_GE(p.backlog_ms(), -step / 2) << c.name;
        EXPECT_LT(p.backlog_ms(), step / 2) << c.name;
        EXPECT_GE(p.phase(), 0) << c.name;
        EXPECT_LT(p.phase(), 1) << c.name;
    }
}

TEST(FramePacer, StallDropsTheBacklog) {
    plat::frame_pacer p;
    p.advance(5);
    EXPECT_EQ(p.advance(10000), 2);
    EXPECT_EQ(p.backlog_ms(), 0);
}

TEST(FramePacer, KeepsSixtyASecondOverLongRuns) {
    struct rate {
        double hz;
        double jitter;  // alternately added and taken off the interval
    };
    for (rate r : {rate{60, 0}, rate{59.94, 0}, rate{75, 0}, rate{120, 0}, rate{144, 0}, rate{60, 2.5}}) {
        plat::frame_pacer p;
        // Ten seconds' worth of calls, hence about 600 frames at any refresh rate. 59.94 Hz
        // truncates to 599 calls, which the tolerance of one frame absorbs.
        const int calls = int(r.hz * 10);
        long frames = 0;
        for (int i = 0; i < calls; ++i) frames += p.advance(1000.0 / r.hz + (i % 2 ? r.jitter : -r.jitter));
        EXPECT_NEAR(frames, 600, 1) << r.hz << " Hz, jitter " << r.jitter;
    }
}

// The window's loop against a display of the given rate: its first refresh
// comes `start` of a refresh after the loop starts; each refresh runs the
// steps due (the first at once) and shows the game at the pacer's phase.
// Returns how far the box moved on the display at each refresh, and the steps
// each refresh ran.
struct shown_motion {
    std::vector<double> moves;
    std::vector<int> steps;
};
shown_motion drive(double hz, double start, double seconds, double jitter_ms = 0) {
    eng::runtime r;
    eng::set_current(&r);
    test_support::shown_rects out;
    eng::draw_list list(r.world, &out);
    r.draw.set_backend(&list);
    r.world.create<test_support::moving_box>(0, 0)->per_step = 9;
    plat::frame_pacer pacer;
    std::mt19937 noise(7);
    std::uniform_real_distribution<double> late(-jitter_ms, jitter_ms);
    shown_motion m;
    const double refresh = 1000.0 / hz;
    double last = 0, shown_y = 0;
    long frame = 0;
    for (int i = 0; i < int(seconds * hz); ++i) {
        const double now = (start + i) * refresh + (jitter_ms > 0 ? late(noise) : 0);
        const int steps = frame == 0 ? pacer.first() : pacer.advance(now - last);
        last = now;
        for (int k = 0; k < steps; ++k, ++frame) r.step();
        list.show(pacer.phase());
        if (i > 0) m.moves.push_back(out.y.at(0) - shown_y);
        m.steps.push_back(steps);
        shown_y = out.y.at(0);
    }
    eng::set_current(nullptr);
    return m;
}

TEST(FramePacer, EveryRefreshShowsAnEvenMoveAtAnyRateAndStartUpPhase) {
    for (double hz : {60.0, 90.0, 120.0, 144.0, 59.94, 119.88, 75.0, 30.0})
        for (int k = 0; k < 16; ++k) {
            const double start = k / 16.0;
            const auto m = drive(hz, start, 20);
            // The second refresh is the first with a step before to slide from.
            const std::vector<double> moves(m.moves.begin() + 2, m.moves.end());
            const double mean = std::accumulate(moves.begin(), moves.end(), 0.0) / double(moves.size());
            EXPECT_NEAR(mean, 9 * 60 / hz, 0.01) << hz << " Hz, start " << start;
            const auto [lo, hi] = std::minmax_element(moves.begin(), moves.end());
            EXPECT_GE(*lo, 0.95 * mean) << hz << " Hz, start " << start;
            EXPECT_LE(*hi, 1.05 * mean) << hz << " Hz, start " << start;
            const long steps = std::accumulate(m.steps.begin(), m.steps.end(), 0L);
            EXPECT_NEAR(steps, 20 * 60, 2) << hz << " Hz, start " << start;
        }
}

TEST(FramePacer, SixtyHertzRunsOneStepEveryRefreshFramesEarlyOrLate) {
    for (int k = 0; k < 16; ++k) {
        // Frames told up to 4 ms early or late, from any start-up phase.
        const auto m = drive(60, k / 16.0, 60, k % 2 ? 4 : 0);
        const std::vector<int> steady(m.steps.begin() + 1, m.steps.end());
        EXPECT_EQ(std::count(steady.begin(), steady.end(), 1), long(steady.size())) << "start " << k / 16.0;
    }
}

}  // namespace
