// The fixed-step pacer: frames per display refresh, stalls, odd clocks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

constexpr double step = plat::frame_pacer::step_ms;

// elapsed and frames run in parallel: frames[i] is what the call given elapsed[i] must return.
struct pacing_case {
    const char* name;
    std::vector<double> elapsed;
    std::vector<int> frames;
};

TEST(FramePacer, FramesPerCall) {
    // The hitch case shows the carry: 40 ms runs two frames and leaves about 6.7 ms, which the
    // next 10 ms brings up to one more frame. After the 500 ms stall nothing is carried, and a
    // negative interval leaves no debt for the next call.
    const pacing_case cases[] = {
        {"60 Hz, exact", {step, step, step, step}, {1, 1, 1, 1}},
        {"60 Hz, rounded up", {16.7, 16.7, 16.7}, {1, 1, 1}},
        {"120 Hz", {1000.0 / 120, 1000.0 / 120, 1000.0 / 120, 1000.0 / 120}, {0, 1, 0, 1}},
        {"30 Hz", {1000.0 / 30, 1000.0 / 30}, {2, 2}},
        {"a 500 ms stall runs two, then steady", {500, step, step}, {2, 1, 1}},
        {"a short hitch keeps its remainder", {40, 10}, {2, 1}},
        {"zero", {0, 0}, {0, 0}},
        {"a clock going back runs nothing", {-50, step}, {0, 1}},
    };
    for (const auto& c : cases) {
        // A new pacer for each case, since time left over from one would shift the counts of the
        // next.
        plat::frame_pacer p;
        std::vector<int> got;
        for (double e : c.elapsed) got.push_back(p.advance(e));
        EXPECT_EQ(got, c.frames) << c.name;
        EXPECT_GE(p.backlog_ms(), 0) << c.name;
        EXPECT_LT(p.backlog_ms(), step) << c.name;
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

}  // namespace
