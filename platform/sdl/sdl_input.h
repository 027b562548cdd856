// What one SDL event means to the game: a finger going down, moving or
// lifting in playfield units, every finger cancelled, a resize, quitting, or
// a step of the app's life: the window's focus, whether it shows, whether the
// system has sent the app to the background.
#pragma once
#include <cstdint>
#include <string>

union SDL_Event;

namespace eng {
struct view;
}

namespace plat {

struct input_action {
    enum kind_t {
        none, down, move, up, cancel_all, resize, quit,
        focus_lost, focus_gained, hidden, shown, background, foreground,
        key_down, key_up,
        layout_changed  // the desktop's keyboard layout changed: the keys' labels may differ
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

// How the player's keyboard labels the key at this place (scancode), given
// the key the layout puts there (SDL's keycode): its name, letters in
// capitals ("A" at the place of Q on a French keyboard); empty when the
// layout has no name for it.
std::string layout_label(int scancode, int keycode);
// The same with the layout now in use.
std::string layout_label(int scancode);

}  // namespace plat
