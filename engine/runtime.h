// The runtime: the world, the screens, the view, the fingers, the assets and
// the platform's services, and the frame that drives them. One is current at a
// time; the game reaches it through rt().
#pragma once
#include <functional>
#include <string>

#include "engine/audio.h"
#include "engine/fingers.h"
#include "engine/fonts.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/screens.h"
#include "engine/services.h"
#include "engine/sprites.h"
#include "engine/store.h"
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
    eng::sprite_registry sprites;
    eng::font_registry fonts;
    eng::random_gen random;
    eng::renderer draw{sprites, fonts};
    eng::audio audio{trace};
    eng::store store{trace};
    eng::services services{trace};

    long frame = 0;  // frames run so far; the game's only clock

    // Reads the sprites and the named fonts; textures go through the current
    // draw backend. Returns an error text, empty on success.
    std::string load_assets(const std::string& dir, std::initializer_list<const char*> font_names);

    // Requests applied at the end of the frame's render.
    void request_screenshot(const std::string& path) { screenshot_path_ = path; }

    // One frame, in the order: early updates, timers, input events, updates,
    // motion, late updates, leave-screen events, renders, sweep, screen change.
    void step();

    // Called after the renders of every frame (screenshots, the interactive
    // state line); the frame number is that of the frame just drawn.
    std::function<void()> after_render;

private:
    std::string screenshot_path_;
};

runtime& rt();
// Makes r the current runtime (tests build their own); nullptr clears it.
void set_current(runtime* r);

}  // namespace eng
