// The keyboard: keys by their physical place (the USB usage numbers, which are
// SDL's scancodes), held, pressed and released between two frames, and their
// names (SDL's scancode names, the names scripts and settings use).
#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace key {
// The keys the game names; any other code from 1 to max_code may be held too.
enum code : int {
    none = 0,
    a = 4, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    d1 = 30, d2, d3, d4, d5, d6, d7, d8, d9, d0,
    enter = 40, escape = 41, backspace = 42, tab = 43, space = 44,
    right = 79, left = 80, down = 81, up = 82,
};
constexpr int max_code = 511;
}  // namespace key

// The name of a key code ("S", "Space", "Return", "Up"), empty for a code
// without one.
std::string_view key_name(int code);
// The code of a name, case-insensitive; none for an unknown name.
std::optional<int> key_from_name(std::string_view name);

class keys {
public:
    // A key goes down or up (the platform's events, in their order).
    void press(int code);
    void release(int code);
    // From now on exactly these keys are held (a script or interactive line).
    void set_exact(const std::vector<int>& codes);
    // Every key up at once (the game sent away).
    void release_all();
    // Clears the pressed and released marks; called after every frame.
    void end_frame();

    bool held(int code) const { return valid(code) && held_[static_cast<std::size_t>(code)]; }
    // Went down since the last frame (also when already up again: a tap
    // quicker than a frame).
    bool pressed(int code) const { return valid(code) && pressed_[static_cast<std::size_t>(code)]; }
    bool released(int code) const { return valid(code) && released_[static_cast<std::size_t>(code)]; }
    bool any_pressed() const { return pressed_.any(); }
    // Whether any key has been pressed since the game started.
    bool used() const { return used_; }
    // Counts the changes of the held keys (a recording sees a change without
    // listing them every frame).
    unsigned long changes() const { return changes_; }
    // The held keys, lowest code first.
    std::vector<int> held_list() const;

    // The label of a key in the player's keyboard layout ("A" for the place
    // of Q on a French keyboard), given by the platform; without one, the
    // key's name.
    std::function<std::string(int code)> layout_label;
    std::string label(int code) const;
    // Counts the changes of the layout's labels (the platform learning a
    // key's label, the desktop's layout changed): whoever laid labels out
    // lays them again when it moves.
    void layout_changed() { ++layout_changes_; }
    unsigned long layout_changes() const { return layout_changes_; }

private:
    static bool valid(int code) { return code > 0 && code <= key::max_code; }
    std::bitset<key::max_code + 1> held_, pressed_, released_;
    unsigned long changes_ = 0, layout_changes_ = 0;
    bool used_ = false;
};

}  // namespace eng
