#include "app/session.h"

#include <chrono>
#include <filesystem>

#include "game/config.h"
#include "game/etat_global.h"
#include "game/player_textures.h"
#include "game/texts.h"
#include "levels/bloc.h"
#include "levels/progress.h"
#include "run/moteur.h"
#include "run/run_state.h"
#include "screens/challenge_1.h"
#include "screens/screen_table.h"

#ifndef MARELLE_ASSET_DIR
#define MARELLE_ASSET_DIR "assets"
#endif

namespace marelle::app {

std::string default_asset_dir() {
    if (const char* env = std::getenv("MARELLE_ASSETS"); env && *env) return env;
#ifdef MARELLE_INSTALLED_ASSETS
    // An installed game finds its assets from its own place, whatever the
    // prefix it was installed under (/usr, /usr/local, a home folder).
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path() / MARELLE_INSTALLED_ASSETS;
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
#endif
    return MARELLE_ASSET_DIR;
}

// The backends are borrowed, not owned: the destructor still flushes the store, so they must
// outlive the session.
session::session(const options& o, backends b, int display_w, int display_h) : opts(o) {
    eng::set_current(&runtime);
    runtime.draw.set_backend(b.draw);
    runtime.audio.set_backend(b.audio);
    runtime.store.set_backend(b.store);
    runtime.services.set_backend(b.services);
    runtime.view.adapt(display_w, display_h);
    asset_dir = o.assets.empty() ? default_asset_dir() : o.assets;
}

session::~session() {
    eng::set_current(&runtime);
    // A run still going when the game ends is kept too.
    replays().on_game_end();
    runtime.world.clear();
    replays().flush();
    runtime.store.flush();
    // The keeper is no member of the session, so it is replaced by hand to leave no run behind for
    // the next one. This comes after the flush, which still needs the old keeper.
    replays() = replay_keeper{};
    if (trace_file_) std::fclose(trace_file_);
}

std::string session::boot() {
    eng::set_current(&runtime);
    reset_etat_global();
    game_config().dev = opts.dev;
    runtime.random.seed(opts.seed.value_or(1));
    std::error_code ec;
    const auto kind = std::filesystem::status(asset_dir, ec).type();
    if (kind == std::filesystem::file_type::not_found)
        return "missing asset folder: " + asset_dir + " (build the game first, or pass --assets DIR)";
    if (ec) return "cannot read the asset folder " + asset_dir + ": " + ec.message();
    if (kind != std::filesystem::file_type::directory) return "the asset folder " + asset_dir + " is not a folder";
    if (auto err = runtime.load_assets(asset_dir, {"font_craie", "font_chinoise"}); !err.empty()) return err;
    if (opts.trace == "-") {
        // One line per event on the standard output, as it happens (in a
        // page, one console line each).
        runtime.trace.add_sink([](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
    } else if (!opts.trace.empty()) {
        trace_file_ = std::fopen(opts.trace.c_str(), "w");
        if (!trace_file_) return "cannot write the trace file " + opts.trace;
        std::FILE* f = trace_file_;
        runtime.trace.add_sink([this, f](const std::string& line) {
            std::fputs(line.c_str(), f);
            std::fputc('\n', f);
            trace_unflushed_ = true;
        });
    }
    if (opts.interactive) runtime.trace.keep_frame_events(true);

    register_screens();
    // The block catalogue and the texts are made here, at start-up, rather
    // than in the first frames of the first run, which would wait for them.
    ini_blocs();
    ini_texts();
    // M mutes and unmutes every sound, on every screen.
    runtime.key_nav.global_key = [](int) { basculer_son_au_clavier(); };
    runtime.on_focus = on_interruption;
    if (!opts.screen.empty() && !runtime.screens.find(opts.screen))
        return "--screen: no such screen: " + opts.screen;
    if (auto err = check_options(opts)) return *err;
    moteur::forced_order() = opts.blocks;

    replays() = replay_keeper{};
    if (replay_) {
        replays().play(std::move(*replay_));
        replay_.reset();
        runtime.overlay = draw_replay_fingers;
    } else {
        replays().record(true, opts.seed.value_or(1));
    }
    runtime.on_set_focus = [this](bool focused) { replays().on_focus(runtime.frame, focused); };

    runtime.screens.go_to("ini");
    runtime.screens.apply(runtime.world, runtime.trace);
    // What the command line sets wins over what the progress file held.
    auto& g = eg();
    if (opts.mode) g.mode = *parse_mode(*opts.mode);
    if (opts.lvl) g.lvl = *opts.lvl;
    if (opts.difficulty) g.challenge_difficulte = *opts.difficulty;
    hold_player_textures();
    hold_open_levels();
    // The start-up has just run: asking for it again is the normal flow.
    if (!opts.screen.empty() && opts.screen != "ini") runtime.screens.go_to(opts.screen);
    if (replays().playing()) runtime.screens.go_to("game");
    // Its images are asked for now, though the first frame comes too soon for them.
    if (runtime.screens.pending()) runtime.textures.coming(replays().playing() ? "game" : opts.screen);
    if (opts.autoplay) player_ = std::make_unique<autoplay>();
    return {};
}

void session::set_focus(bool focused) {
    eng::set_current(&runtime);
    runtime.set_focus(focused);
}

void session::step(const touch_set* exact, const std::vector<int>* keys) {
    eng::set_current(&runtime);
    std::chrono::steady_clock::time_point t0;
    if (runtime.timing) t0 = std::chrono::steady_clock::now();
    auto& keeper = replays();
    // A playback tells the recorded focus changes before their frame, as the
    // window told them.
    if (keeper.playing()) keeper.apply_focus(runtime.frame, runtime);
    if (runtime.away()) {
        // Nothing is played while away: no finger, no move of the player.
        last_input_us_ = 0;
        runtime.step();
        keeper.after_frame(runtime.frame - 1);
        if (opts.interactive) last_events_ = runtime.trace.take_frame_events();
        flush_trace();
        return;
    }
    touch_set played;
    if (keeper.playing()) {
        exact = keeper.touches_at(runtime.frame, &keys);
    } else if (player_ && !exact) {
        played = player_->next();
        exact = &played;
    }
    if (exact) runtime.fingers.set_exact(*exact, runtime.view);
    if (keys) runtime.keys.set_exact(*keys);
    if (runtime.timing)
        last_input_us_ = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    // The replay's capture and its keeping count in the step's update.
    std::chrono::steady_clock::time_point t1;
    if (runtime.timing) t1 = std::chrono::steady_clock::now();
    keeper.capture(runtime.frame, runtime.fingers, runtime.keys, runtime.view.top);
    const double capture_us =
        runtime.timing ? std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count() : 0;
    runtime.step();
    if (runtime.timing) t1 = std::chrono::steady_clock::now();
    keeper.after_frame(runtime.frame - 1);
    if (keeper.has_pending()) keeper.flush();
    if (runtime.timing)
        runtime.last_times.update_us +=
            capture_us + std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count();
    if (opts.interactive) last_events_ = runtime.trace.take_frame_events();
    flush_trace();
}

void session::flush_trace() {
    // Each frame's events are in the file by the frame's end, so that a game
    // killed outright leaves its trace whole up to its last frame. Only
    // frames that traced something write.
    if (!trace_unflushed_) return;
    trace_unflushed_ = false;
    std::fflush(trace_file_);
}

void session::finish() {
    if (finished_) return;
    finished_ = true;
    eng::set_current(&runtime);
    // Progress is written as it changes; only the end itself is left to say.
    if (!runtime.screens.ended()) {
        // Skipped when the game has already ended by itself, so no quit event is added then.
        runtime.screens.end_game();
        runtime.trace.emit("quit");
    }
    // A run still going is kept too, and the game goes no further until
    // every save is on disk: the caller may end the process at once.
    replays().on_game_end();
    replays().flush();
    runtime.store.flush();
    // Last, so that the quit event is in the file as well.
    if (trace_file_) std::fflush(trace_file_);
}

std::string session::state_line() {
    eng::json_writer w;
    w.begin_object();
    w.field("frame", runtime.frame).field("screen", runtime.screens.current());
    w.field("focus", runtime.focused());
    w.key("view").begin_object().field("top", runtime.view.top).field("height", runtime.view.height).end_object();
    w.key("events").begin_array();
    for (const auto& e : last_events_) w.raw(e);
    w.end_array();
    w.key("etat_global");
    eg().describe(w);
    if (moteur* m = runtime.world.first<moteur>()) {
        w.key("moteur").begin_object();
        m->describe(w);
        w.end_object();
    }
    w.key("fingers").begin_array();
    for (int i = 0; i < eng::fingers::count; ++i) {
        const auto& f = runtime.fingers[i];
        w.begin_object().field("x", f.x).field("y", f.y).field("held", f.held);
        w.field("raw_x", f.raw_x).field("raw_y", f.raw_y);
        if (const int k = runtime.fingers.key_of_finger(i)) w.field("key", eng::key_name(k));
        w.end_object();
    }
    w.end_array();
    w.key("keys").begin_array();
    for (int k : runtime.keys.held_list()) w.value(eng::key_name(k));
    w.end_array();
    // The keyboard's focus ring: whether it shows, and on which control.
    w.key("ring").begin_object().field("shown", runtime.key_nav.ring_shown());
    if (const eng::entity* e = runtime.key_nav.focused(runtime.world))
        w.field("id", static_cast<long long>(e->id)).field("kind", e->kind());
    w.end_object();
    w.key("entities").begin_array();
    runtime.world.all([&](const eng::entity& e) {
        w.begin_object();
        w.field("id", static_cast<long long>(e.id)).field("kind", e.kind()).field("x", e.x).field("y", e.y);
        w.field("depth", e.depth);
        if (e.frozen()) w.field("frozen", true);
        e.describe(w);
        w.end_object();
    });
    w.end_array();
    w.end_object();
    return w.str();
}

}  // namespace marelle::app
