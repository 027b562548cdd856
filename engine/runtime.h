// The runtime: the world, the screens, the view, the fingers, the assets and
// the platform's services, and the frame that drives them. One is current at a
// time; the game reaches it through rt().
#pragma once
#include <cassert>
#include <functional>
#include <string>

#include "engine/audio.h"
#include "engine/fingers.h"
#include "engine/fonts.h"
#include "engine/key_nav.h"
#include "engine/notice.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/screens.h"
#include "engine/services.h"
#include "engine/sprites.h"
#include "engine/store.h"
#include "engine/texture_plan.h"
#include "engine/trace.h"
#include "engine/view.h"
#include "engine/world.h"

namespace eng {

class runtime {
public:
    runtime();
    ~runtime();
    runtime(const runtime&) = delete;
    runtime& operator=(const runtime&) = delete;

    eng::trace trace;
    eng::world world;
    eng::screens screens;
    eng::view view;
    eng::fingers fingers;
    eng::keys keys;
    eng::key_nav key_nav;
    // A short sign over every screen (M's mute), drawn after the focus ring.
    eng::notice notice;
    eng::sprite_registry sprites;
    eng::font_registry fonts;
    eng::random_gen random;
    eng::renderer draw{sprites, fonts};
    // Which textures are held, screen by screen (a table in the asset folder).
    eng::texture_plan textures{draw};
    eng::audio audio{trace};
    eng::store store{trace};
    eng::services services{trace};

    long frame = 0;  // frames run so far; the game's only clock

    // Reads the sprites and the named fonts; textures go through the current
    // draw backend. Reads the table of which images each screen draws
    // (screen_images.txt), when the folder has one. Returns an error text,
    // empty on success.
    std::string load_assets(const std::string& dir, std::initializer_list<const char*> font_names);

    // Requests applied at the end of the frame's render.
    void request_screenshot(const std::string& path) { screenshot_path_ = path; }
    // Where a frame asked for a screenshot is drawn when the frame's own
    // backend draws nowhere (headless, the offscreen renderer); none: the
    // frame's backend saves it, if it can.
    draw_backend* shot_backend = nullptr;

    // One frame, in the order: early updates, timers, input events, updates,
    // motion, late updates, leave-screen events, renders, sweep, screen change.
    void step();

    // Called after the renders of every frame (screenshots, the interactive
    // state line); the frame number is that of the frame just drawn.
    std::function<void()> after_render;
    // Drawn over the frame, after every entity (the development overlay, the
    // fingers of a replay).
    std::function<void()> overlay;

    // When timing is on, each step measures its two parts: the update (the
    // whole step without its drawing) and the render (its drawing).
    bool timing = false;
    struct step_times {
        double update_us = 0, render_us = 0;
    };
    step_times last_times;

    // The app's focus, told between frames: lost when the window loses focus,
    // is minimised or hidden, or the system sends the app away. Losing it lifts
    // every finger at once; the next frame is the last one played, and at its
    // end (after the late updates, before the renders) on_focus(false) runs.
    // From then on a step plays nothing: the frame number goes on, no stage
    // runs. Getting it back runs on_focus(true) in the next frame, after its
    // timers, where the frame's input is heard.
    void set_focus(bool focused);
    // Hears every set_focus call as it is made, before it acts (a recording).
    std::function<void(bool focused)> on_set_focus;
    bool away() const { return away_; }
    bool focused() const { return !away_ && !leaving_; }
    std::function<void(bool focused)> on_focus;

private:
    std::string screenshot_path_;
    bool leaving_ = false;  // lost, the frame that sees the lifting not yet played
    bool back_soon_ = false;  // given back before that frame
    bool away_ = false;
    bool returning_ = false;  // back, the game not yet told
};

namespace detail {
// The current runtime; reached on every draw and hit test, so rt() is inline.
inline runtime* current_runtime = nullptr;
}  // namespace detail

inline runtime& rt() {
    assert(detail::current_runtime && "no runtime is current");
    return *detail::current_runtime;
}
// Makes r the current runtime (tests build their own); nullptr clears it.
void set_current(runtime* r);

}  // namespace eng
