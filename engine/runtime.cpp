#include "engine/runtime.h"

#include <cassert>
#include <chrono>

namespace eng {

using detail::current_runtime;

void set_current(runtime* r) { current_runtime = r; }

runtime::runtime() {
    if (!current_runtime) current_runtime = this;
    screens.on_open = [this](const std::string& name) { textures.opened(name); };
}

runtime::~runtime() {
    // Emptied by hand, while the other members still exist: left to member destruction, the world
    // would go after the store, the audio and the rest declared below it.
    world.clear();
    if (current_runtime == this) current_runtime = nullptr;
}

std::string runtime::load_assets(const std::string& dir, std::initializer_list<const char*> font_names) {
    if (auto err = sprites.load(dir, draw.backend()); !err.empty()) return err;
    for (const char* f : font_names)
        if (auto err = fonts.load(dir, f, draw.backend()); !err.empty()) return err;
    return textures.load(dir + "/screen_images.txt", sprites, fonts);
}

void runtime::set_focus(bool focused) {
    if (on_set_focus) on_set_focus(focused);
    if (!focused) {
        if (away_ || leaving_) {
            back_soon_ = false;
            return;
        }
        leaving_ = true;
        back_soon_ = false;
        fingers.cancel_all();
        keys.release_all();
        trace.set_frame(frame);
        trace.emit("focus", {{"focus", false}});
        return;
    }
    if (leaving_) {
        back_soon_ = true;
        return;
    }
    if (!away_) return;
    away_ = false;
    returning_ = true;
    trace.set_frame(frame);
    trace.emit("focus", {{"focus", true}});
}

void runtime::step() {
    using clock = std::chrono::steady_clock;
    clock::time_point t0, t_draw, t_drawn;
    if (timing) t0 = clock::now();
    runtime* previous = current_runtime;
    current_runtime = this;
    trace.set_frame(frame);
    store.begin_frame();
    if (away_) {
        // Away, nothing is played: no timer counts, no finger is read. A
        // screenshot asked for meanwhile shows the still picture.
        if (auto* be = draw.backend(); be && !screenshot_path_.empty()) {
            be->begin_frame(view);
            draw.set_blend(blend::normal);
            world.run_renders();
            be->end_frame();
            be->save_png(screenshot_path_);
        }
        screenshot_path_.clear();
        if (after_render) after_render();
        fingers.end_frame();
        keys.end_frame();
        store.end_frame();
        ++frame;
        current_runtime = previous ? previous : this;
        return;
    }
    // A key's finger is lifted with its key, wherever the game placed it;
    // released and pressed again since the last frame, it is a new press.
    for (int i = 0; i < fingers::count; ++i)
        if (const int k = fingers.key_of_finger(i); k && (!keys.held(k) || keys.released(k))) fingers.key_up(k);
    world.run_early_updates();
    world.run_timers();
    // Back from away: the game hears of it with the frame's input.
    if (returning_) {
        returning_ = false;
        if (on_focus) on_focus(true);
    }
    if (key_nav.map() != screens.current_keys()) key_nav.set_map(screens.current_keys());
    key_nav.step(world, keys, fingers);
    world.run_input(fingers);
    world.run_updates();
    world.run_motion();
    world.run_late_updates();
    if (leaving_) {
        leaving_ = false;
        away_ = true;
        if (on_focus) on_focus(false);
        if (back_soon_) {
            back_soon_ = false;
            away_ = false;
            returning_ = true;
            trace.emit("focus", {{"focus", true}});
        }
    }
    world.run_leave_screen(view);
    if (timing) t_draw = clock::now();
    // A screenshot asked for during the frame (the development control) is
    // drawn where it can be saved.
    draw_backend* lent = nullptr;
    if (!screenshot_path_.empty() && shot_backend && draw.backend() != shot_backend) {
        lent = draw.backend();
        draw.set_backend(shot_backend);
    }
    if (auto* be = draw.backend()) be->begin_frame(view);
    draw.set_blend(blend::normal);
    world.run_renders();
    key_nav.draw(world, draw);
    notice.draw(draw, view, frame);
    if (overlay) overlay();
    if (auto* be = draw.backend()) {
        be->end_frame();
        if (!screenshot_path_.empty()) {
            be->save_png(screenshot_path_);
            screenshot_path_.clear();
        }
    }
    if (lent) draw.set_backend(lent);
    if (timing) t_drawn = clock::now();
    if (after_render) after_render();
    world.sweep();
    // Every screen opens with its view at the top of its playfield, unshaken.
    if (screens.pending()) {
        view.top = 0;
        view.x = 0;
    }
    screens.apply(world, trace);
    // All of the frame's writes reach the file in one save, before the quit
    // is said.
    store.end_frame();
    if (screens.ended()) trace.emit("quit");
    fingers.end_frame();
    keys.end_frame();
    if (audio.backend()) audio.backend()->tick(1000.0 / 60.0);
    ++frame;
    current_runtime = previous ? previous : this;
    if (timing) {
        const auto t1 = clock::now();
        using us = std::chrono::duration<double, std::micro>;
        last_times.render_us = us(t_drawn - t_draw).count();
        last_times.update_us = us(t_draw - t0).count() + us(t1 - t_drawn).count();
    }
}

}  // namespace eng
