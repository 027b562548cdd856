// The game in a web page: the flags come from the page's address, the
// browser's animation frames drive the same fixed-step loop as the desktop,
// and the progress file is kept in the browser's storage.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "engine/draw_list.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/web/kept_store.h"
#include "platform/web/page.h"

using namespace marelle::app;

namespace {

// The page's own file system: the data is preloaded under /assets, the
// progress file lives here and is copied to the browser's storage.
constexpr const char* store_file = "/marelle/marelle.ini";
constexpr const char* storage_key = "marelle.ini";

// What the page keeps of the last frames, for its figures (read from the page
// by marelle_frame_stats): the time between animation frames and the time the
// game's steps took in each.
constexpr int stats_kept = 600;

struct page_game {
    options opts;
    plat::sdl_platform sdl;
    plat::web::kept_store store{store_file, storage_key};
    session* game = nullptr;
    eng::draw_list* shown = nullptr;
    plat::frame_pacer pacer;
    double last = 0;
    bool hidden = false, came_back = false, shown_first = false;
    std::string state;
    double deltas[stats_kept] = {}, work[stats_kept] = {}, steps_run[stats_kept] = {};
    long frames_seen = 0;
};

page_game* the_page = nullptr;

// One animation frame. `now` is the frame's own time (when the browser began
// it, on the display's beat), not the moment this runs: a busy page runs its
// frames a little late, and each would otherwise look shorter or longer.
EM_BOOL frame(double now, void* arg) {
    auto& pg = *static_cast<page_game*>(arg);
    if (pg.hidden) return EM_TRUE;
    if (pg.came_back) {
        // Back from a hidden page: the time away is not played.
        pg.came_back = false;
        pg.last = now;
    }
    session& s = *pg.game;
    if (!pg.sdl.pump(s.runtime) || s.ended()) {
        plat::web::game_ended();
        return EM_FALSE;
    }
    // The first frame is due at once.
    const int steps = pg.shown_first ? pg.pacer.advance(now - pg.last) : pg.pacer.first();
    const double delta = now - pg.last;
    pg.last = now;
    const double t0 = emscripten_get_now();
    for (int i = 0; i < steps && !s.ended(); ++i) s.step();
    // Every animation frame shows the game between its last two steps.
    pg.shown->show(pg.shown_first ? pg.pacer.phase() : 1);
    const double t1 = emscripten_get_now();
    pg.sdl.present();
    const int k = int(pg.frames_seen % stats_kept);
    pg.deltas[k] = delta;
    pg.work[k] = t1 - t0;
    pg.steps_run[k] = steps;
    ++pg.frames_seen;
    if (!pg.shown_first) {
        pg.shown_first = true;
        plat::web::first_frame_shown();
    }
    return EM_TRUE;
}

int fail(const std::string& msg) {
    std::fprintf(stderr, "marelle: %s\n", msg.c_str());
    plat::web::show_error(msg);
    return 2;
}

}  // namespace

extern "C" {

// The page is hidden (another tab, the phone's home screen, a call) or shown
// again. SDL has queued the window's hidden or shown event by then. Hidden,
// the events are read and one more frame is played at once, so that the game
// hears of it as of a lost focus (every finger lifted, every sound held, the
// run paused); then no frame is played until the page shows again, when the
// shown event gives the focus back. The page suspends its audio context too.
EMSCRIPTEN_KEEPALIVE void marelle_page_visibility(int hidden) {
    page_game* pg = the_page;
    if (!pg || !pg->game || bool(hidden) == pg->hidden) return;
    pg->hidden = hidden != 0;
    if (pg->hidden) {
        session& s = *pg->game;
        s.runtime.fingers.cancel_all();
        if (pg->sdl.pump(s.runtime) && !s.ended()) s.step();
    } else {
        pg->came_back = true;
    }
}

// The interactive state line of the game as it stands (see the README).
EMSCRIPTEN_KEEPALIVE const char* marelle_state() {
    page_game* pg = the_page;
    if (!pg || !pg->game) return "";
    pg->state = pg->game->state_line();
    return pg->state.c_str();
}

// Frame figures: which 0 is the time between animation frames, 1 the game's
// work in that frame, both in ms, 2 the steps it ran, of the i-th last frame
// (0: the latest); -1 past what is kept. Which 3: the frames seen so far.
EMSCRIPTEN_KEEPALIVE double marelle_frame_stats(int which, int i) {
    page_game* pg = the_page;
    if (pg && which == 3) return double(pg->frames_seen);
    if (!pg || i < 0 || i >= stats_kept || i >= pg->frames_seen) return -1;
    const int k = int((pg->frames_seen - 1 - i) % stats_kept);
    return which == 0 ? pg->deltas[k] : which == 1 ? pg->work[k] : pg->steps_run[k];
}

}  // extern "C"

int main(int argc, char** argv) {
    // Lives as long as the page: the browser calls back into it after main returns.
    auto* pg = new page_game;
    if (auto err = parse_options(argc, argv, pg->opts)) return fail(*err + " (flags come from ?args=...)");
    options& o = pg->opts;
    // What only makes sense on a desktop's command line is refused rather than half done.
    if (o.headless || o.interactive || o.help || o.version || o.print_blocks || !o.screenshots.empty() || !o.data_dir.empty() ||
        !o.assets.empty() || !o.input.empty() || o.frames || !o.text_boxes.empty() || o.layers != "all")
        return fail("in a page only the flags of play are taken: --seed --screen --mode --lvl --difficulty --blocks "
                    "--trace - --autoplay --dev");
    if (!o.trace.empty() && o.trace != "-") return fail("in a page the trace goes to the console: --trace -");
    if (!o.seed) o.seed = static_cast<unsigned long long>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;

    plat::web::restore_file(storage_key, store_file);
    if (auto err = pg->sdl.open_window("Marelle"); !err.empty()) return fail(err);
    pg->sdl.open_audio(default_asset_dir());
    pg->game = new session(o, {pg->sdl.draw(), pg->sdl.audio(), &pg->store, pg->sdl.services()}, pg->sdl.display_w(),
                           pg->sdl.display_h());
    if (auto err = pg->game->boot(); !err.empty()) return fail(err);
    pg->shown = new eng::draw_list(pg->game->runtime.world, pg->sdl.draw());
    pg->game->runtime.draw.set_backend(pg->shown);
    the_page = pg;
    plat::web::watch_page();
    pg->last = emscripten_get_now();
    // The browser's animation frames set the pace; the pacer turns them into 60 steps a second.
    emscripten_request_animation_frame_loop(frame, pg);
    return 0;
}
