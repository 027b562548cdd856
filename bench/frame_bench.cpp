// The cost of one running frame: a full screen of track, scrolling at speed,
// on the null platform (every render still runs, as it does in the game).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/session.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "platform/files/file_writer.h"
#include "platform/files/ini_file_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "boxes/case.h"
#include "run/moteur.h"
#include "null_game.h"

static void running_frame(benchmark::State& state) {
    null_game game;
    marelle::app::options o;
    o.headless = true;
    // The child track never ends, so it runs for as long as it is timed.
    o.mode = "child";
    o.screen = "game";
    if (auto err = game.boot(o); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    marelle::app::session& s = *game.s;
    s.step();
    marelle::app::touch_set press = {{0, 384, 880}}, none;
    s.step(&press);
    s.step(&none);
    // Nobody plays: boxes near the bottom count as played, so the run goes on.
    auto keep_alive = [&] {
        s.runtime.world.each<marelle::case_>([](marelle::case_& c) {
            if (c.y > 1100 && c.validee == 0) c.validee = 2;
        });
    };
    for (int i = 0; i < 120; ++i) {
        keep_alive();
        s.step();
    }
    long entities = 0;
    for (auto _ : state) {
        keep_alive();
        s.step();
        entities += static_cast<long>(s.runtime.world.size());
    }
    state.counters["entities"] = benchmark::Counter(static_cast<double>(entities), benchmark::Counter::kAvgIterations);
}
BENCHMARK(running_frame)->Unit(benchmark::kMicrosecond);

// A whole run of the longest level, played by the built-in player: pressing,
// holding, effects and all. Reported per frame.
static void played_frame(benchmark::State& state) {
    null_game game;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto err = game.boot(hard_level_29()); !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        auto& s = game.s;
        state.ResumeTiming();
        for (int f = 0; f < 4000 && s->runtime.screens.current() != "room_end"; ++f, ++frames) s->step();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(played_frame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame in which a star is won: validation writes it to the progress
// file on disk. Arg 0 saves in the frame (headless: the open, the writes, the
// close with its atomic replace), arg 1 hands the save to the writer thread
// (a window), whose replace is waited for outside the timing, as is the end
// of the session (which keeps the run's replay).
static void star_frame(benchmark::State& state) {
    const bool behind = state.range(0) == 1;
    plat::null_draw draw;
    plat::null_audio audio;
    plat::recording_services services;
    const auto dir = std::filesystem::temp_directory_path() / ("marelle-star-bench-" + std::to_string(getpid()));
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        // Made and ended outside the timing: the thread's start and its join.
        auto writer = behind ? std::make_unique<plat::file_writer>() : nullptr;
        plat::ini_file_store store((dir / "marelle.ini").string(), writer.get());
        marelle::app::options o;
        o.headless = true;
        o.mode = "challenge";
        o.lvl = 1;
        o.screen = "game";
        o.blocks = {240, 241, 0};
        auto session = std::make_unique<marelle::app::session>(
            o, marelle::app::backends{&draw, &audio, &store, &services}, 720, 1280);
        auto& s = *session;
        if (auto err = s.boot(); !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        marelle::app::touch_set press = {{0, 384, 880}}, none, star = {{0, 384, 690}};
        s.step();
        s.step(&press);
        s.step(&none);
        state.ResumeTiming();
        s.step(&star);  // the one-star box: stars 0 -> 1, written at once
        state.PauseTiming();
        if (marelle::eg().nbre_etoiles[1] != 1) state.SkipWithError("the star was not won");
        store.wait();
        session.reset();
        writer.reset();
        ++n;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(star_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);
