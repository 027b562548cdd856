// The game's entry point: parses the command line, wires the platform and
// runs the fixed-step loop, in a window or headless.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/frame_stats.h"
#include "app/image_log.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/replay_file.h"
#include "app/session.h"
#include "engine/json.h"
#include "app/stats_overlay.h"
#include "engine/draw_list.h"
#include "game/config.h"
#include "levels/bloc.h"
#include "platform/files/file_writer.h"
#include "platform/files/ini_file_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "platform/os/early_pages.h"
#include "platform/sdl/sdl_platform.h"

using namespace marelle::app;

namespace {

constexpr int headless_w = 720, headless_h = 1280;
constexpr long headless_default_frames = 3600;

using steady = std::chrono::steady_clock;
const steady::time_point process_start = steady::now();

double us_since(steady::time_point t) { return std::chrono::duration<double, std::micro>(steady::now() - t).count(); }

// The frame-time report of --stats, and with --dev its overlay.
struct stats_report {
    frame_stats stats;
    std::unique_ptr<stats_overlay> overlay;
    double first_frame_ms = -1;  // from the start of the process to the first frame shown

    void attach(const options& o, session& s) {
        if (!o.stats) return;
        s.runtime.timing = true;
        if (o.dev) {
            overlay = std::make_unique<stats_overlay>(stats, s.runtime.fonts.find("font_craie"));
            s.runtime.overlay = [this, &s] { overlay->draw(s.runtime); };
        }
    }
    // The last step's figures; a window adds its drawing and present to them.
    static frame_stats::frame figures(const session& s, double extra_input_us) {
        return {extra_input_us + s.last_input_us(), s.runtime.last_times.update_us, s.runtime.last_times.render_us,
                0};
    }
    void add(const frame_stats::frame& f) {
        if (first_frame_ms < 0) first_frame_ms = us_since(process_start) / 1000;
        stats.add(f);
    }
    void print(const options& o) const {
        if (!o.stats) return;
        std::string line = stats.json(peak_rss_kb());
        // One more field: start-up to the first frame.
        line.insert(line.size() - 2, ",\"first_frame_ms\":" + std::to_string(static_cast<long>(first_frame_ms + 0.5)));
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};

int fail(const std::string& msg) {
    std::fprintf(stderr, "marelle: %s\n", msg.c_str());
    return 2;
}

std::string store_path(const options& o) {
    std::string dir = o.data_dir.empty() ? plat::ini_file_store::default_data_dir() : o.data_dir;
    return (std::filesystem::path(dir) / "marelle.ini").string();
}

// What a save killed before its rename left in the game's own folders (the
// progress file's and the replays'): only our temporaries, only those no
// save of a live copy holds.
void clear_leftovers(const std::string& progress_file) {
    const std::filesystem::path dir = std::filesystem::path(progress_file).parent_path();
    plat::clear_leftover_temps(dir.empty() ? "." : dir.string(), "marelle.ini");
    plat::clear_leftover_temps((dir / "replays").string());
}

// --replay: the file read and checked before anything starts.
std::optional<std::string> load_replay(const options& o, marelle::replay_run& run) {
    std::string text;
    if (!plat::read_whole_file(o.replay, text, max_replay_bytes))
        return "cannot read the replay " + o.replay + " (missing, not a file, or larger than " +
               std::to_string(max_replay_bytes >> 20) + " MB)";
    if (auto err = parse_replay(text, run)) return o.replay + ": " + *err;
    return std::nullopt;
}

// What a playback found, said at its end. 0: ended as recorded; 1: differs.
int report_replay(const session& s) {
    const auto& v = s.replay_result();
    const auto& h = marelle::replays().played().header;
    if (!v.done) {
        std::printf("replay: stopped before the run's end (recorded to end at frame %ld)\n",
                    marelle::replays().played().end.frame);
        return 0;
    }
    if (v.same) {
        std::printf("replay: %s\n", v.what.c_str());
        return 0;
    }
    std::printf("replay: differs from the recording from frame %ld: %s\n", v.frame, v.what.c_str());
    if (h.version != marelle::game_version)
        std::printf("replay: it was recorded by version %s of the game and this is version %s, whose rules may "
                    "differ\n",
                    h.version.c_str(), marelle::game_version);
    return 1;
}

// The texts of the screenshot frames (--text-boxes): one JSON line a text, its
// rectangle and font height in display pixels, for measuring how it reads.
struct text_boxes {
    std::ofstream out;
    std::vector<eng::renderer::text_seen> seen;

    std::string open(const std::string& path) {
        if (path.empty()) return {};
        out.open(path, std::ios::binary | std::ios::trunc);
        return out ? std::string() : "--text-boxes: cannot write " + path;
    }
    void watch(eng::runtime& rt, bool on) {
        if (!out.is_open()) return;
        seen.clear();
        rt.draw.watch_texts(on ? &seen : nullptr);
    }
    void write(const eng::runtime& rt, long frame, const std::string& shot) {
        if (!out.is_open()) return;
        const eng::view& v = rt.view;
        const double k = v.scale();
        for (const auto& t : seen) {
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(t.colour) & 0xffffffu);
            eng::json_writer w;
            w.begin_object().field("frame", frame).field("shot", shot).field("text", t.text);
            w.field("font", rt.fonts.get(t.font).name).field("colour", std::string(colour)).field("alpha", t.alpha);
            w.key("box").begin_array();
            w.value((t.x1 - v.x) * k + v.port_px_x).value((t.y1 - v.top) * k + v.port_px_y);
            w.value((t.x2 - v.x) * k + v.port_px_x).value((t.y2 - v.top) * k + v.port_px_y).end_array();
            w.field("height_px", t.size * k).end_object();
            out << w.str() << '\n';
        }
        out.flush();
    }
};

eng::renderer::layers layers_of(const std::string& name) {
    return name == "no-texts"     ? eng::renderer::layers::no_texts
           : name == "texts-only" ? eng::renderer::layers::texts_only
                                  : eng::renderer::layers::all;
}

// A playback in a window stays on its end this long before the game closes.
constexpr long replay_linger_frames = 180;

int run_headless(const options& o) {
    input_script script;
    if (!o.input.empty())
        if (auto err = load_input_script(o.input, script)) return fail(*err);
    marelle::replay_run replay;
    const bool playback = !o.replay.empty();
    if (playback)
        if (auto err = load_replay(o, replay)) return fail(*err);

    plat::sdl_platform sdl;
    plat::null_draw null_draw;
    plat::null_audio audio;
    plat::recording_services services;
    plat::ini_file_store file_store(store_path(o));
    if (!playback) clear_leftovers(file_store.path());
    // A playback keeps the progress file and the kept replays as they are.
    plat::memory_store playback_store;
    eng::store_backend* store = playback ? static_cast<eng::store_backend*>(&playback_store) : &file_store;
    // The development screenshot control saves the screen headless too.
    const bool screenshots = !o.screenshots.empty() || o.dev;
    // A playback is shown on a display of the recorded size, so that every
    // control lies where it lay.
    const int w = playback ? replay.header.display_w : o.display_w > 0 ? o.display_w : headless_w;
    const int h = playback ? replay.header.display_h : o.display_h > 0 ? o.display_h : headless_h;
    if (screenshots)
        if (auto err = sdl.open_offscreen(w, h); !err.empty()) return fail(err);

    session s(o, {screenshots ? sdl.draw() : &null_draw, &audio, store, &services}, w, h);
    if (playback) s.play_replay(std::move(replay));
    if (auto err = s.boot(); !err.empty()) return fail(err);
    // What the frames draw into (the images each screen draws seen on the way).
    eng::draw_backend* plain = &null_draw;
    std::optional<image_log> images;
    if (!o.images_drawn.empty()) plain = &images.emplace(null_draw, s.runtime);
    s.runtime.draw.set_backend(plain);
    if (screenshots) s.runtime.shot_backend = sdl.draw();
    s.runtime.draw.set_layers(layers_of(o.layers));
    text_boxes boxes;
    if (auto err = boxes.open(o.text_boxes); !err.empty()) return fail(err);
    stats_report report;
    report.attach(o, s);

    // A playback runs to the run's end, or on to --frames when that is later.
    const long frames = playback ? -1 : o.frames.value_or(o.interactive ? -1 : headless_default_frames);
    std::string line;
    for (long f = 0; frames < 0 || f < frames; ++f) {
        const script_line* in = nullptr;
        script_line interactive_line;
        if (o.interactive) {
            std::cout << s.state_line() << '\n' << std::flush;
            bool too_long = false;
            if (!read_line(std::cin, line, too_long)) {
                if (too_long)
                    return fail("interactive input, frame " + std::to_string(f) + ": a line longer than " +
                                std::to_string(max_line_bytes) + " bytes");
                break;
            }
            if (auto err = parse_input_line(line, interactive_line))
                return fail("interactive input, frame " + std::to_string(f) + ": " + *err);
            in = &interactive_line;
        } else if (auto it = script.at_frame.find(f); it != script.at_frame.end()) {
            in = &it->second;
        }
        const touch_set* exact = in && in->touch ? &*in->touch : nullptr;
        if (in && !in->focus.empty()) {
            // A line that leaves lifts its own touches with the others; one
            // that comes back puts them down in its frame.
            if (exact && !in->focus.back()) {
                if (!s.runtime.away()) s.runtime.fingers.set_exact(*exact, s.runtime.view);
                exact = nullptr;
            }
            for (bool focused : in->focus) s.set_focus(focused);
        }
        const std::string* shot = nullptr;
        for (const auto& sr : o.screenshots)
            if (sr.frame == f) {
                s.runtime.draw.set_backend(sdl.draw());
                s.runtime.request_screenshot(sr.path);
                shot = &sr.path;
            }
        boxes.watch(s.runtime, shot);
        s.step(exact, in && in->keys ? &*in->keys : nullptr);
        if (o.stats) report.add(stats_report::figures(s, 0));
        if (shot) {
            boxes.write(s.runtime, f, *shot);
            boxes.watch(s.runtime, false);
            s.runtime.draw.set_backend(plain);
        }
        if (s.ended()) break;
        if (playback) {
            if (o.frames ? f + 1 >= *o.frames : s.replay_result().done) break;
            // A run is set up in the first frame; past its end the verdict is in.
            if (!o.frames && f > marelle::replays().played().end.frame + 2) break;
        }
    }
    report.print(o);
    if (images && !images->write(o.images_drawn)) return fail("--images-drawn: cannot write " + o.images_drawn);
    return playback ? report_replay(s) : 0;
}

int run_window(const options& o) {
    marelle::replay_run replay;
    if (!o.replay.empty())
        if (auto err = load_replay(o, replay)) return fail(*err);
    // A touch script plays in a window too, frame by frame as headless, over
    // whatever the mouse and the fingers on the window do.
    input_script script;
    if (!o.input.empty())
        if (auto err = load_input_script(o.input, script)) return fail(*err);
    plat::sdl_platform sdl;
    if (auto err = sdl.open_window("Marelle"); !err.empty()) {
        std::fprintf(stderr,
                     "marelle: %s\n"
                     "To play without a display: marelle --headless --input SCRIPT --screenshot FRAME:shot.png\n",
                     err.c_str());
        return 1;
    }
    options opts = o;
    if (!opts.seed)
        opts.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string assets = opts.assets.empty() ? default_asset_dir() : opts.assets;
    sdl.open_audio(assets);
    // In a window the saves are replaced by a thread of their own, so that a
    // frame never waits for the disk; headless they stay in the frame (see
    // docs/ARCHITECTURE.md). Declared first, so that it outlives the store.
    plat::file_writer writer;
    plat::ini_file_store file_store(store_path(opts), &writer);
    plat::memory_store playback_store;
    const bool playback = !opts.replay.empty();
    if (!playback) clear_leftovers(file_store.path());
    eng::store_backend* store = playback ? static_cast<eng::store_backend*>(&playback_store) : &file_store;
    session s(opts, {sdl.draw(), sdl.audio(), store, sdl.services()}, sdl.display_w(), sdl.display_h());
    if (playback) s.play_replay(std::move(replay));
    if (auto err = s.boot(); !err.empty()) return fail(err);
    stats_report report;
    report.attach(o, s);
    // Every step draws into the list; each display refresh shows it between
    // the last two steps (see engine/draw_list.h).
    eng::draw_list shown(s.runtime.world, sdl.draw());
    s.runtime.draw.set_backend(&shown);

    sdl.on_display_lost([&s] { s.finish(); });

    plat::frame_pacer pacer;
    // A present that does not wait for the display (the software renderer,
    // some drivers) is followed by one sleep to the next refresh, on a grid
    // of the display's rate, so that the loop wakes once a refresh.
    const auto refresh = std::chrono::duration_cast<steady::duration>(
        std::chrono::duration<double, std::milli>(sdl.refresh_ms() > 0 ? sdl.refresh_ms() : pacer.step_ms));
    auto next_refresh = steady::now() + refresh;
    double last = sdl.now_ms();
    long frame = 0, linger = 0;
    bool done = false;
    // The last step's figures wait for the drawing and present of its refresh.
    frame_stats::frame pending;
    bool has_pending = false;
    double shown_us = 0, presented_us = 0;  // of refreshes that ran no step
    while (!s.ended() && !done) {
        const auto pump_start = steady::now();
        // During a playback the fingers and the focus are the recording's:
        // the viewer's touches and the window's focus steer nothing.
        if (!sdl.pump(s.runtime, !playback)) break;
        const double pump_us = o.stats ? us_since(pump_start) : 0;
        const double now = sdl.now_ms();
        // A playback goes on while the played run is away: its return is in the file.
        if (s.runtime.away() && !playback) {
            // Away, no frame runs; back, the time spent away is not caught up.
            pacer.reset();
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            next_refresh = steady::now() + refresh;
            continue;
        }
        // The first frame is due at once, not a whole step after start-up.
        const int steps = frame == 0 ? pacer.first() : pacer.advance(now - last);
        last = now;
        for (int i = 0; i < steps && !s.ended() && (playback || !s.runtime.away()); ++i, ++frame) {
            const auto line = script.at_frame.find(frame);
            const touch_set* exact =
                line != script.at_frame.end() && line->second.touch ? &*line->second.touch : nullptr;
            s.step(exact);
            if (o.stats) {
                if (has_pending) report.add(pending);
                pending = report.figures(s, i == 0 ? pump_us : 0);
                has_pending = true;
            }
            if (o.frames && frame + 1 >= *o.frames) {
                done = true;
                break;
            }
            if (playback && s.replay_result().done && ++linger > replay_linger_frames) {
                done = true;
                break;
            }
        }
        const auto show_start = steady::now();
        shown.show(frame == 0 ? 1 : pacer.phase());
        const auto present_start = steady::now();
        sdl.present();
        if (o.stats) {
            shown_us += std::chrono::duration<double, std::micro>(present_start - show_start).count();
            presented_us += us_since(present_start);
            if (has_pending && steps > 0) {
                pending.render_us += shown_us;
                pending.present_us += presented_us;
                report.add(pending);
                has_pending = false;
                shown_us = presented_us = 0;
            }
        }
        const auto end = steady::now();
        if (end < next_refresh) std::this_thread::sleep_until(next_refresh);
        // Behind by more than a refresh (a stall, or a present that waits for
        // the display): the grid starts again from now.
        next_refresh = end > next_refresh + refresh ? end + refresh : next_refresh + refresh;
    }
    if (has_pending) report.add(pending);
    s.finish();
    report.print(o);
    return playback ? report_replay(s) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (auto err = parse_options(argc, argv, o)) {
        std::fprintf(stderr, "marelle: %s\n%s", err->c_str(), usage());
        return 2;
    }
    if (o.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("marelle %s\n", marelle::game_version);
        return 0;
    }
    if (o.print_blocks) {
        // The whole catalogue, one line per row: block number, row number, row text.
        for (const auto& [number, rows] : marelle::bloc())
            for (std::size_t r = 0; r < rows.size(); ++r) std::printf("%d %zu %s\n", number, r + 1, rows[r].c_str());
        return 0;
    }
    // Start-up work, like loading: the code and static data the first frames
    // reach are mapped now, not by those frames.
    plat::map_early_pages();
    return o.headless ? run_headless(o) : run_window(o);
}
