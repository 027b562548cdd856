// What one SDL event means to the game: a finger going down, moving or
// lifting in playfield units, every finger cancelled, a resize, quitting, or
// a step of the app's life: the window's focus, whether it shows, whether the
// system has sent the app to the background.
#pragma once
#include <cstdint>

union SDL_Event;

namespace eng {
struct view;
}

namespace plat {

struct input_action {
    enum kind_t {
        none, down, move, up, cancel_all, resize, quit,
        focus_lost, focus_gained, hidden, shown, background, foreground,
        key_down, key_up
    } kind = none;
    int key = 0;  // a key: its scancode, the place on the keyboard
    std::int64_t id = 0;  // finger: SDL's finger id; the mouse: eng::fingers::mouse_id
    double x = 0, y = 0;  // playfield units
    double raw_x = 0, raw_y = 0;  // display pixels
};

// v must already span the renderer's output (v.display_w x v.display_h pixels);
// the window is win_w x win_h in the points mouse events use, which differ from
// pixels on high-density displays.
input_action translate(const SDL_Event& e, const eng::view& v, int win_w, int win_h);

}  // namespace plat
