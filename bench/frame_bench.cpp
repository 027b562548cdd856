// The cost of one running frame: a full screen of track, scrolling at speed,
// on the null platform (every render still runs, as it does in the game).
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "boxes/case.h"
#include "run/moteur.h"

static void running_frame(benchmark::State& state) {
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    marelle::app::options o;
    o.headless = true;
    // The child track never ends, so it runs for as long as it is timed.
    o.mode = "child";
    o.screen = "game";
    marelle::app::session s(o, {&draw, &audio, &store, &services}, 720, 1280);
    if (auto err = s.boot(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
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
