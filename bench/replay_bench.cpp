// What recording a run costs: the look at the fingers before every frame (when
// they stay still, and when they move in every frame), a whole played frame
// with and without recording, and the writing of a long run's replay at its end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/files/file_writer.h"
#include "platform/files/ini_file_store.h"
#include "run/replay.h"
#include "null_game.h"

namespace {

struct game : null_game {
    explicit game(bool autoplay, const char* mode = "child") {
        marelle::app::options o;
        o.headless = true;
        o.autoplay = autoplay;
        o.mode = mode;
        o.screen = "game";
        boot(o);
        s->step();  // the run is set up: recording from here
    }
};

// Ten minutes of frames: a run's length, and no more, so that the recorded
// changes stay those of a real run.
constexpr long ten_minutes = 36000;

void capture_still(benchmark::State& state) {
    game g(false);
    marelle::app::touch_set one = {{0, 384, 880}};
    g.s->runtime.fingers.set_exact(one);
    g.s->runtime.fingers.end_frame();
    long frame = 1;
    for (auto _ : state) marelle::replays().capture(frame++, g.s->runtime.fingers, g.s->runtime.keys);
}
BENCHMARK(capture_still)->Iterations(ten_minutes);

void capture_moving(benchmark::State& state) {
    game g(false);
    auto& f = g.s->runtime.fingers;
    f.touch_down(1, 304, 100);
    f.touch_down(2, 464, 100);
    f.end_frame();
    long frame = 1;
    double y = 100;
    for (auto _ : state) {
        // Two fingers sliding along their boxes: a line to keep in every frame.
        y += 0.75;
        f.touch_move(1, 304, y);
        f.touch_move(2, 464, y);
        marelle::replays().capture(frame++, f, g.s->runtime.keys);
    }
}
BENCHMARK(capture_moving)->Iterations(ten_minutes);

// A frame of the child track played by the built-in player, recorded or not.
void played_child_frame(benchmark::State& state) {
    game g(true);
    if (state.range(0) == 0) marelle::replays().record(false, 1);
    for (auto _ : state) g.s->step();
}
BENCHMARK(played_child_frame)->Arg(1)->Arg(0)->Iterations(ten_minutes)->Unit(benchmark::kMicrosecond);

// The end of a ten-minute child run: the file made and replaced atomically
// on disk (last and best), between two frames: arg 0 in the frame (headless),
// arg 1 handed to the writer thread (a window), waited for outside the timing.
void ten_minute_replay_written(benchmark::State& state) {
    const bool behind = state.range(0) == 1;
    const auto dir = std::filesystem::temp_directory_path() / ("marelle-replay-bench-" + std::to_string(getpid()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::optional<plat::file_writer> writer;
        if (behind) writer.emplace();
        plat::ini_file_store store((dir / "marelle.ini").string(), behind ? &*writer : nullptr);
        game g(true);
        g.s->runtime.store.set_backend(&store);
        for (long f = 1; f < ten_minutes; ++f) g.s->step();
        state.ResumeTiming();
        marelle::replays().on_game_end();
        marelle::replays().flush();
        state.PauseTiming();
        store.wait();
        bytes = std::filesystem::file_size(dir / "replays" / "last.jsonl");
        g.s.reset();
        writer.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(dir);
}
BENCHMARK(ten_minute_replay_written)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
