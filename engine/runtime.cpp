#include "engine/runtime.h"

#include <cassert>

namespace eng {

static runtime* current_runtime = nullptr;

runtime& rt() {
    assert(current_runtime && "no runtime is current");
    return *current_runtime;
}

void set_current(runtime* r) { current_runtime = r; }

runtime::runtime() {
    if (!current_runtime) current_runtime = this;
}

runtime::~runtime() {
    world.clear();
    if (current_runtime == this) current_runtime = nullptr;
}

std::string runtime::load_assets(const std::string& dir, std::initializer_list<const char*> font_names) {
    if (auto err = sprites.load(dir, draw.backend()); !err.empty()) return err;
    for (const char* f : font_names)
        if (auto err = fonts.load(dir, f, draw.backend()); !err.empty()) return err;
    return {};
}

void runtime::step() {
    runtime* previous = current_runtime;
    current_runtime = this;
    trace.set_frame(frame);
    world.run_early_updates();
    world.run_timers();
    world.run_input(fingers);
    world.run_updates();
    world.run_motion();
    world.run_late_updates();
    world.run_leave_screen(view);
    if (auto* be = draw.backend()) be->begin_frame(view);
    draw.set_blend(blend::normal);
    world.run_renders();
    if (auto* be = draw.backend()) {
        be->end_frame();
        if (!screenshot_path_.empty()) {
            be->save_png(screenshot_path_);
            screenshot_path_.clear();
        }
    }
    if (after_render) after_render();
    world.sweep();
    screens.apply(world, trace);
    if (screens.ended()) trace.emit("quit");
    fingers.end_frame();
    if (audio.backend()) audio.backend()->tick(1000.0 / 60.0);
    ++frame;
    current_runtime = previous ? previous : this;
}

}  // namespace eng
