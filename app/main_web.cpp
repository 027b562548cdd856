// The game in a web page: the flags come from the page's address, the
// browser's animation frames drive the same fixed-step loop as the desktop,
// and the progress file is kept in the browser's storage.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "levels/progress.h"
#include "engine/draw_list.h"
#include "engine/keys.h"
#include "game/etat_global.h"
#include "game/key_config.h"
#include "game/texts.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/web/kept_store.h"
#include "platform/web/page.h"

using namespace marelle::app;

namespace {

// The page's own file system: the data is preloaded under /assets, the
// progress file lives here and is copied to the browser's storage (under
// plat::web::storage_key(), one key per folder the page is served from).
constexpr const char* store_file = "/marelle/marelle.ini";
// What the address's ?args= may hold.
constexpr int max_flags = 64, max_flags_length = 2000;

// What the page keeps of the last frames, for its figures (read from the page
// by marelle_frame_stats): the time between animation frames and the time the
// game's steps took in each.
constexpr int stats_kept = 600;

struct page_game {
    options opts;
    plat::sdl_platform sdl;
    plat::web::kept_store store{store_file, plat::web::storage_key()};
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

// A page cannot close itself: once the game has ended ("No. Bye bye!"), the
// last picture is a chalk goodbye on the board, in the player's language,
// with the way back; the page then loads itself again on a touch, a click or
// a key. Sounds stop; the progress is already in the browser's storage.
void say_goodbye(page_game& pg) {
    session& s = *pg.game;
    auto& r = s.runtime;
    r.audio.stop_all();
    auto* be = r.draw.backend();
    if (!be) return;
    const auto l = marelle::eg().langue;
    const int font = r.fonts.find(marelle::font_for(l));
    const double top = r.view.top, h = r.view.height, cx = 384;
    be->begin_frame(r.view);
    r.draw.set_blend(eng::blend::normal);
    r.draw.rect(0, top, 768, top + h, 0x2b3a33);
    const int girl = r.sprites.find("spr_fille"), face = r.sprites.find("spr_expressions_fille");
    const double gy = top + h * 0.64;
    if (girl >= 0) r.draw.sprite(girl, 0, cx, gy, 1.3, 1.3);
    if (face >= 0) r.draw.sprite(face, 0, cx, gy, 1.3, 1.3);
    const bool zh = l == marelle::langue_kind::chinois;
    r.draw.text(font, marelle::text(marelle::text_id::au_revoir, l), cx, top + h * 0.2, zh ? 1.5 : 1.7, zh ? 1.5 : 1.7, 0,
                0xf2efe6);
    r.draw.text(font, marelle::text(marelle::text_id::rejouer, l), cx, top + h * 0.32, zh ? 0.8 : 0.75, zh ? 0.8 : 0.75,
                0, 0xffe27a);
    be->end_frame();
    pg.shown->show(1);
    pg.sdl.present();
}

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
        say_goodbye(pg);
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

// Another tab kept its progress in the browser's storage: this game takes it
// in between two frames, as it would have read it at start-up.
EMSCRIPTEN_KEEPALIVE void marelle_progress_kept() {
    page_game* pg = the_page;
    if (!pg || !pg->game) return;
    eng::set_current(&pg->game->runtime);
    marelle::take_saved_progress();
}

// The browser's keyboard layout puts this key (its character's SDL keycode)
// at this place (scancode): the keys' labels read it. The page passes on the
// layout when the browser gives it.
EMSCRIPTEN_KEEPALIVE void marelle_layout_key(int scancode, int keycode) {
    if (page_game* pg = the_page) pg->sdl.layout_key(scancode, keycode);
}

// The keys that play the lanes now, by their names (as marelle.ini keeps
// them), a tab between two: what the line under the column tells.
EMSCRIPTEN_KEEPALIVE const char* marelle_lane_keys() {
    static std::string names;
    names.clear();
    for (int code : marelle::keys_config().lanes) {
        if (!names.empty()) names += '\t';
        names += eng::key_name(code);
    }
    return names.c_str();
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
    // An address with more flags than a player would write is refused whole,
    // as a bad flag is, rather than cut.
    if (plat::web::address_flags_length() > max_flags_length)
        return fail("?args= is longer than " + std::to_string(max_flags_length) +
                    " characters (flags come from ?args=...)");
    if (argc - 1 > max_flags)
        return fail("?args= holds more than " + std::to_string(max_flags) + " flags (flags come from ?args=...)");
    if (auto err = parse_options(argc, argv, pg->opts)) return fail(*err + " (flags come from ?args=...)");
    options& o = pg->opts;
    // What only makes sense on a desktop's command line is refused rather than half done.
    if (o.headless || o.interactive || o.help || o.version || o.print_blocks || !o.screenshots.empty() || !o.data_dir.empty() ||
        !o.assets.empty() || !o.input.empty() || o.frames || !o.text_boxes.empty() || o.layers != "all")
        return fail("in a page only the flags of play are taken: --seed --screen --mode --lvl --difficulty --blocks "
                    "--trace - --autoplay --dev");
    if (!o.trace.empty() && o.trace != "-") return fail("in a page the trace goes to the console: --trace -");
    if (!o.seed) o.seed = static_cast<unsigned long long>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;

    plat::web::restore_file(pg->store.key(), store_file);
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
