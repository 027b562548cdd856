// Game logic per frame over whole runs played by the built-in player, frame by
// frame: the densest path blocks (112, 116, 117, 124, 175 at the fastest
// level's hard speed) and a whole hard run of level 29. Each frame is timed on
// its own: the game's step as the headless game runs it (every render still
// runs on the null platform), without the built-in player's choice of touches. The runs are deterministic, so frame k does the same
// work in every iteration: each frame's time is its best over the iterations,
// which keeps a shared machine's interruptions out of the figures. The
// counters give the median, the 99th percentile and the worst of those frames
// in microseconds, which frame the worst is, and the entities of the busiest frame; the step_ counters
// time the session's whole step, the player's choice included (what the
// benchmark timed before the game measured its own parts). A ten-minute child
// run (36,000 frames, its replay kept as it goes) shows the rare frames: the
// worst of them is the figure to watch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "null_game.h"

namespace {

void timed_run(benchmark::State& state, const marelle::app::options& o, std::size_t frames = 6000) {
    null_game game;
    std::vector<double> us, step_us;  // by frame number: its best time so far
    std::size_t most_entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto err = game.boot(o); !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        auto& s = game.s;
        s->runtime.timing = true;
        state.ResumeTiming();
        for (std::size_t f = 0; f < frames && s->runtime.screens.current() != "room_end"; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            s->step();
            const double whole = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            const double t = s->runtime.last_times.update_us + s->runtime.last_times.render_us;
            if (f >= us.size()) {
                us.push_back(t);
                step_us.push_back(whole);
            } else {
                us[f] = std::min(us[f], t);
                step_us[f] = std::min(step_us[f], whole);
            }
            most_entities = std::max(most_entities, s->runtime.world.size());
        }
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    if (us.empty()) return;
    // Which frame the worst one is, counted from the run's first.
    state.counters["worst_frame"] =
        static_cast<double>(std::max_element(us.begin(), us.end()) - us.begin());
    std::sort(us.begin(), us.end());
    std::sort(step_us.begin(), step_us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["step_p50_us"] = step_us[step_us.size() / 2];
    state.counters["step_max_us"] = step_us.back();
    state.counters["frames"] = static_cast<double>(us.size());
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
    state.counters["entities"] = static_cast<double>(most_entities);
}

void dense_path_blocks(benchmark::State& state) { timed_run(state, hard_level_29({112, 116, 117, 124, 175, 0})); }
void level_29_hard(benchmark::State& state) { timed_run(state, hard_level_29()); }
void child_ten_minutes(benchmark::State& state) {
    marelle::app::options o;
    o.headless = true;
    o.autoplay = true;
    o.mode = "child";
    o.screen = "game";
    o.seed = 7;
    timed_run(state, o, 36000);
}

}  // namespace

BENCHMARK(dense_path_blocks)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(level_29_hard)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(child_ten_minutes)->Unit(benchmark::kMillisecond)->Iterations(3);
