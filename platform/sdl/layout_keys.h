// What the player's keyboard layout puts at each place of the keyboard, as
// the page says it. In a browser SDL's own table of the layout is always a
// US keyboard's (the page gives SDL each event's key, never the layout), so a
// label read from it alone says Q where a French keyboard has A; the page
// tells the keys it learns from the browser's layout and from the keys
// pressed. SDL's table answers for the places not told (and in a window,
// where it follows the desktop's layout, for all of them).
#pragma once
#include <array>

namespace plat {

class layout_keys {
public:
    // The layout puts this key (SDL keycode) at this place (scancode);
    // whether that is news (the place had another key).
    bool told(int scancode, int keycode);
    // The key told for this place, else SDL's table's.
    int keycode(int scancode) const;

private:
    std::array<int, 512> told_{};
};

}  // namespace plat
