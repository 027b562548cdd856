// The desktop and phone platform on SDL2 and OpenAL: a window (or an
// off-screen surface for headless screenshots), its renderer, touch and mouse
// input, sound, and opening web addresses.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio_backend.h"
#include "engine/draw_backend.h"
#include "engine/services_backend.h"

namespace eng {
class runtime;
}

namespace plat {

class sdl_platform {
public:
    sdl_platform();
    ~sdl_platform();
    sdl_platform(const sdl_platform&) = delete;
    sdl_platform& operator=(const sdl_platform&) = delete;

    // A resizable window, 9:16 by default and sized to fit the desktop, with
    // an accelerated renderer when there is one, the software one otherwise.
    // Returns an error text, empty on success (no display: a clear message).
    std::string open_window(const std::string& title);
    // No window: a software renderer on an off-screen surface of w x h pixels,
    // used for headless screenshots. Needs no display.
    std::string open_offscreen(int w, int h);
    // OpenAL on the default device, sounds read from asset_dir/sounds/*.wav.
    // With no device the game runs silent and says so once on stderr.
    void open_audio(const std::string& asset_dir);

    eng::draw_backend* draw();         // valid after open_window or open_offscreen
    eng::audio_backend* audio();       // never null after open_audio (silent without a device)
    eng::services_backend* services(); // recording advertising and analytics, real web addresses

    int display_w() const;
    int display_h() const;

    // Feeds window and input events to the runtime: touches and the mouse to
    // its fingers (in playfield units, through its view), resizes to its view,
    // and its focus: lost while the window is unfocused, minimised or hidden or
    // the app is in the background, given back when none of these holds. Returns false once the
    // window is closed or destroyed, or the system asks the game to quit. Without live input
    // (a replay playing) touches, the mouse and the focus are let go by.
    bool pump(eng::runtime& r, bool live_input = true);
    // What ends the game when the display is lost for good (the connection
    // dropped): the process exits 0 right after it.
    void on_display_lost(std::function<void()> end);
    // Shows the frame drawn since the last present.
    void present();
    // Milliseconds from a steady clock, for the frame pacing of the loop only.
    double now_ms() const;
    // The time between two refreshes of the window's display; 0 when the
    // system does not say.
    double refresh_ms() const;
    // The layout puts this key (SDL keycode) at this place (scancode), as the
    // page's browser says: the keys' labels read it.
    void layout_key(int scancode, int keycode);

private:
    struct impl;
    std::unique_ptr<impl> p_;
};

// Fixed-step pacing: 60 updates a second whatever the display's refresh;
// after a stall at most two frames are run to catch up and the rest of the
// backlog is dropped. A step is run when it is due to within half a step, so
// that a 60 Hz display whose frames come a little early or late still gets
// one step a frame; what is shown lies between the last two steps' states, at
// phase() (0: the step before, 1: the last), half a step behind the clock.
class frame_pacer {
public:
    static constexpr double step_ms = 1000.0 / 60.0;
    static constexpr int max_catch_up = 2;
    // The first frame: one step at once, and the clock counted from now, so
    // that a display's refreshes fall in the middle of the steps' window
    // whatever the phase the game started in.
    int first() {
        backlog_ = 0;
        return 1;
    }
    // Adds the time elapsed since the last call; returns how many frames to run now.
    int advance(double elapsed_ms);
    // The time not yet stepped, from half a step early to half a step late.
    double backlog_ms() const { return backlog_; }
    double phase() const { return backlog_ / step_ms + 0.5; }
    // Forgets the backlog (the game was away: that time is not played).
    void reset() { backlog_ = 0; }

private:
    double backlog_ = 0;
};

}  // namespace plat
