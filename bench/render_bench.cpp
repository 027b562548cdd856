// SDL's software renderer drawing the game at 720 x 1280 (an off-screen
// surface, as a window without a GPU gets), and at 1080 x 1920 both directly
// and as a window draws it (at 720 x 1280, scaled once), one step per
// iteration, drawing included: a child run played by the built-in player, and the busiest
// screens that are not a run (the main menu, the level map), left alone.
// The CPU column is the figure to read on a shared machine.
//
// MARELLE_RENDER_FRAMES=N times N frames instead of 600 (for callgrind).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/session.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/recording_services.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_platform.h"

namespace {

void software_frame(benchmark::State& state, const char* screen, bool autoplay, int w = 720, int h = 1280,
                    bool limited = false) {
    plat::sdl_platform sdl;
    if (auto err = sdl.open_offscreen(w, h); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    marelle::app::options o;
    o.headless = true;
    o.autoplay = autoplay;
    o.mode = "child";
    o.screen = screen;
    // As a window's software renderer draws (off-screen surfaces keep filtering for screenshots).
    auto* d = dynamic_cast<plat::sdl_draw*>(sdl.draw());
    if (d) {
        d->set_nearest_sampling(true);
        d->set_kept_copies(true);
        if (limited) d->set_frame_limit(720, 1280);
    }
    marelle::app::session s(o, {sdl.draw(), &audio, &store, &services}, w, h);
    if (auto err = s.boot(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) s.step();  // past the start and the fade-in
    for (auto _ : state) {
        s.step();
        sdl.present();
    }
    if (d) {
        state.counters["kept_MiB"] = double(d->copies().bytes()) / (1 << 20);
        state.counters["kept_peak_MiB"] = double(d->copies().peak_bytes()) / (1 << 20);
        state.counters["copies_made"] = double(d->copies().made());
    }
}

benchmark::IterationCount frames() {
    const char* n = std::getenv("MARELLE_RENDER_FRAMES");
    const long k = n ? std::atol(n) : 0;
    return k > 0 ? k : 600;
}

}  // namespace

BENCHMARK_CAPTURE(software_frame, run, "game", true)->Unit(benchmark::kMillisecond)->Iterations(frames());
BENCHMARK_CAPTURE(software_frame, menu, "menu", false)->Unit(benchmark::kMillisecond)->Iterations(frames());
BENCHMARK_CAPTURE(software_frame, level_map, "challenge_1", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(frames());
// At 1080 x 1920: drawn directly, and at 720 x 1280 scaled once.
[[maybe_unused]] static const bool at_1080 = [] {
    const struct {
        const char* name;
        const char* screen;
        bool autoplay;
    } screens[] = {{"run", "game", true}, {"menu", "menu", false}, {"level_map", "challenge_1", false}};
    for (const auto& s : screens)
        for (bool limited : {false, true})
            benchmark::RegisterBenchmark((std::string("software_frame/") + s.name + (limited ? "_1080_scaled" : "_1080_direct")).c_str(),
                                         [s, limited](benchmark::State& st) {
                                             software_frame(st, s.screen, s.autoplay, 1080, 1920, limited);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(frames());
    return true;
}();
