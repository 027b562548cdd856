/*
 * Keeps a table of keys by scancode, written by told() and read by keycode(), which asks SDL where
 * an entry is still zero.
 */
#include "platform/sdl/layout_keys.h"

#include <SDL.h>

namespace plat {

bool layout_keys::told(int scancode, int keycode) {
    if (scancode <= 0 || scancode >= int(told_.size()) || keycode == SDLK_UNKNOWN) return false;
    // Read before the store, and from SDL when nothing was told yet: a key SDL already gives there
    // is stored but is no news.
    const int before = this->keycode(scancode);
    told_[static_cast<std::size_t>(scancode)] = keycode;
    return keycode != before;
}

int layout_keys::keycode(int scancode) const {
    if (scancode > 0 && scancode < int(told_.size()) && told_[static_cast<std::size_t>(scancode)] != SDLK_UNKNOWN)
        return told_[static_cast<std::size_t>(scancode)];
    return int(SDL_GetKeyFromScancode(SDL_Scancode(scancode)));
}

}  // namespace plat
