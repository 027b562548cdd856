// SDL's software renderer drawing the game at 720 x 1280 (an off-screen
// surface, as a window without a GPU gets): one step of a hard level-29 run
// played by the built-in player, drawing included, per iteration. The CPU
// column is the figure to read on a shared machine.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/recording_services.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_platform.h"

static void software_frame(benchmark::State& state) {
    plat::sdl_platform sdl;
    if (auto err = sdl.open_offscreen(720, 1280); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    marelle::app::options o;
    o.headless = true;
    o.autoplay = true;
    o.mode = "child";
    o.screen = "game";
    // As a window's software renderer draws (off-screen surfaces keep filtering for screenshots).
    if (auto* d = dynamic_cast<plat::sdl_draw*>(sdl.draw())) d->set_nearest_sampling(true);
    marelle::app::session s(o, {sdl.draw(), &audio, &store, &services}, 720, 1280);
    if (auto err = s.boot(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) s.step();  // past the start, the track running
    for (auto _ : state) {
        s.step();
        sdl.present();
    }
}
BENCHMARK(software_frame)->Unit(benchmark::kMillisecond)->Iterations(600);
