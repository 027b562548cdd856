// Touches, the mouse and the app's life cycle, read off SDL events.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include "engine/fingers.h"
#include "engine/view.h"

namespace plat {

input_action translate(const SDL_Event& e, const eng::view& v, int win_w, int win_h) {
    input_action a;
    auto at_pixels = [&](double px, double py) {
        a.x = v.to_units_x(px);
        a.y = v.to_units_y(py);
        a.raw_x = px;
        a.raw_y = py;
    };
    auto at_mouse = [&](int mx, int my) {
        a.id = eng::fingers::mouse_id;
        double sx = win_w > 0 ? double(v.display_w) / win_w : 1;
        double sy = win_h > 0 ? double(v.display_h) / win_h : 1;
        at_pixels(mx * sx, my * sy);
    };
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // A mouse dressed up as a touch would press twice.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return a;
        a.kind = e.type == SDL_FINGERDOWN ? input_action::down
               : e.type == SDL_FINGERUP   ? input_action::up
                                          : input_action::move;
        a.id = std::int64_t(e.tfinger.fingerId);
        at_pixels(double(e.tfinger.x) * v.display_w, double(e.tfinger.y) * v.display_h);
        return a;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A touch dressed up as a mouse would take a second finger number.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return a;
        a.kind = e.type == SDL_MOUSEBUTTONDOWN ? input_action::down : input_action::up;
        at_mouse(e.button.x, e.button.y);
        return a;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return a;
        a.kind = input_action::move;
        at_mouse(e.motion.x, e.motion.y);
        return a;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // By place, not by letter: the same hand position on every layout.
        if (e.key.repeat) return a;
        a.kind = e.type == SDL_KEYDOWN ? input_action::key_down : input_action::key_up;
        a.key = int(e.key.keysym.scancode);
        return a;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: a.kind = input_action::focus_lost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: a.kind = input_action::focus_gained; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: a.kind = input_action::hidden; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: a.kind = input_action::shown; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
#if SDL_VERSION_ATLEAST(2, 0, 18)
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
#endif
            a.kind = input_action::resize;
            break;
        default:
            break;
        }
        return a;
    // SDL2 has no cancelled touch; a phone that takes the screen away (a call)
    // sends the app to the background.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        a.kind = input_action::background;
        return a;
    case SDL_APP_DIDENTERFOREGROUND:
        a.kind = input_action::foreground;
        return a;
    case SDL_KEYMAPCHANGED:
        a.kind = input_action::layout_changed;
        return a;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        a.kind = input_action::quit;
        return a;
    default:
        return a;
    }
}

std::string layout_label(int scancode, int keycode) {
    (void)scancode;
    if (keycode == SDLK_UNKNOWN) return {};
    std::string name = SDL_GetKeyName(SDL_Keycode(keycode));
    // SDL names a letter key by its lower-case letter on some systems.
    for (char& c : name)
        if (c >= 'a' && c <= 'z' && name.size() == 1) c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string layout_label(int scancode) {
    return layout_label(scancode, int(SDL_GetKeyFromScancode(SDL_Scancode(scancode))));
}

}  // namespace plat
