// The frame-time report: its histograms' percentiles, the frames over budget
// and what took most of them, and the one JSON line --stats prints at the end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/frame_stats.h"
#include "../support/shell_command.h"

namespace {

using marelle::app::frame_stats;
using marelle::app::time_histogram;

// Expected values are the samples at rank p times n, rounded up: for 1 to 60, the 99th percentile
// has rank 59.4, so the 60th sample, 60.
TEST(frame_stats, percentiles_hold_within_two_percent_and_the_maximum_exactly) {
    struct case_ {
        const char* name;
        double first, step;
        int n;
        double p50, p99;
    } cases[] = {
        {"under a microsecond", 0.01, 0.01, 100, 0.5, 0.99},
        {"tens of microseconds", 1, 1, 60, 30, 60},
        {"up to ten milliseconds", 10, 10, 1000, 5000, 9900},
    };
    for (const auto& c : cases) {
        time_histogram h;
        for (int i = 0; i < c.n; ++i) h.add(c.first + i * c.step);
        const double max = c.first + (c.n - 1) * c.step;
        // Exact equality is fair here: max comes from the same expression as the last sample
        // added.
        EXPECT_EQ(h.max(), max) << c.name;
        // The fixed 0.1 carries the small values, where two percent is next to nothing: 0.5 may be
        // off by 0.11, 5000 by 100.1.
        EXPECT_NEAR(h.percentile(0.5), c.p50, 0.02 * c.p50 + 0.1) << c.name;
        EXPECT_NEAR(h.percentile(0.99), c.p99, 0.02 * c.p99 + 0.1) << c.name;
        EXPECT_LE(h.percentile(1), max) << c.name;
    }
    time_histogram empty, huge;
    EXPECT_EQ(empty.percentile(0.5), 0);
    huge.add(1e9);  // far past the last octave: still counted, still the max
    EXPECT_EQ(huge.max(), 1e9);
    // Only a lower bound, since past the last octave the percentile is no longer held to two
    // percent.
    EXPECT_GT(huge.percentile(0.5), 1e7);
}

TEST(frame_stats, frames_over_budget_are_put_down_to_the_part_that_took_most) {
    frame_stats s;
    // Each frame gives input, update, render and present in microseconds; the four frames add up
    // to 3100, 17100, 18000 and 21000.
    s.add({100, 2000, 1000, 0});      // within budget
    s.add({100, 15000, 1000, 1000});  // the update
    s.add({0, 1000, 1000, 16000});    // the present
    s.add({0, 3000, 9000, 9000});     // a tie goes to the earlier part: the render
    EXPECT_EQ(s.frames(), 4);
    EXPECT_EQ(s.over_budget(), 3);
    const auto j = nlohmann::json::parse(s.json(1234))["stats"];
    EXPECT_EQ(j["frames"], 4);
    EXPECT_EQ(j["over_budget"], 3);
    EXPECT_EQ(j["peak_rss_kb"], 1234);
    // The counts add up to over_budget, and a part that was never the slowest is still listed,
    // with 0.
    EXPECT_EQ(j["over_budget_by"], nlohmann::json::parse(R"({"input":0,"update":1,"render":1,"present":1})"));
    EXPECT_EQ(j["update_us"]["max"], 15000);
    for (const char* part : {"input_us", "update_us", "render_us", "present_us"})
        for (const char* f : {"p50", "p99", "max"}) EXPECT_TRUE(j[part][f].is_number()) << part << " " << f;
}

std::string run(const std::string& args) {
    // The order of the redirections matters: stderr first takes over the captured stdout, then
    // stdout alone is dropped. Swapped, both would be lost.
    const std::string cmd = std::string(MARELLE_BINARY) + " " + args + " 2>&1 >/dev/null";
    const auto r = marelle::test::run_command(cmd);
    EXPECT_EQ(r.status, 0) << cmd;
    return r.out;
}

TEST(frame_stats, the_headless_game_reports_its_session_on_stderr_only_when_asked) {
    // The process id keeps test processes running at the same time out of each other's data.
    const auto dir = std::filesystem::temp_directory_path() / ("marelle-stats-" + std::to_string(getpid()));
    const std::string common =
        "--headless --autoplay --mode challenge --lvl 1 --screen game --frames 300 --data-dir " + dir.string();
    EXPECT_EQ(run(common), "");
    const std::string out = run(common + " --stats");
    // Must come before the next check: on empty text, find gives npos and size() - 1 wraps to the
    // same value, so it would pass.
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.find('\n'), out.size() - 1) << out;  // one line
    const auto j = nlohmann::json::parse(out)["stats"];
    EXPECT_EQ(j["frames"], 300);
    EXPECT_EQ(j["present_us"]["max"], 0);  // headless: nothing is presented
    EXPECT_GT(j["update_us"]["max"], 0);
    EXPECT_LE(j["update_us"]["p50"], j["update_us"]["p99"]);
    EXPECT_LE(j["update_us"]["p99"], j["update_us"]["max"]);
    EXPECT_GT(j["peak_rss_kb"], 1000);
    EXPECT_GE(j["first_frame_ms"], 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
