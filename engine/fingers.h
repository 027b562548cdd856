// Fingers 0 to 3: a new touch takes the lowest free number; the mouse is
// finger 0. A lifted finger keeps its last position.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/view.h"

namespace eng {

struct finger_state {
    double x = 0, y = 0;
    bool down = false;  // went down in this frame
    bool up = false;    // was lifted in this frame
    bool held = false;
    // Where the finger is on the display, in display pixels, whatever the view.
    double raw_x = 0, raw_y = 0;
};

struct scripted_touch {
    int finger;
    double x, y;
    // Lifted in this frame at (x, y): a finger that was up goes down and up
    // again within the frame (a tap quicker than a frame); one listed down as
    // well goes up and a new touch takes its number in the same frame.
    bool lift = false;
};

class fingers {
public:
    static constexpr int count = 4;
    static constexpr std::int64_t mouse_id = -1;
    // Positions are kept within this many units of the playfield's origin:
    // a touch far off the display stays off it, and every later sum on it
    // stays an ordinary number.
    static constexpr double reach = 100000;

    // (x, y) in playfield units; (raw_x, raw_y) in display pixels.
    void touch_down(std::int64_t id, double x, double y, double raw_x, double raw_y);
    void touch_move(std::int64_t id, double x, double y, double raw_x, double raw_y);
    void touch_up(std::int64_t id, double x, double y, double raw_x, double raw_y);
    void touch_down(std::int64_t id, double x, double y) { touch_down(id, x, y, x, y); }
    void touch_move(std::int64_t id, double x, double y) { touch_move(id, x, y, x, y); }
    void touch_up(std::int64_t id, double x, double y) { touch_up(id, x, y, x, y); }
    // A cancelled touch, a lost focus or the app sent away lifts every finger.
    void cancel_all();
    // From now on exactly these fingers are down, at these positions (the
    // lifts among them applied first). A scripted position is a point of the
    // view as it is shown, in units from the view's top-left corner: the
    // finger lies at that point plus the view's top in the playfield, and at
    // the view's place on the display plus the point times the display's
    // pixels per unit on the display, so both derive from the same place.
    // Without a view: the design view at the top of the playfield, one pixel
    // per unit.
    void set_exact(const std::vector<scripted_touch>& touches, const view& v);
    void set_exact(const std::vector<scripted_touch>& touches) { set_exact(touches, view{}); }
    // Fingers made by keys (the game places them): a held key is one finger,
    // taking the lowest free number; none is free: -1. A script's exact set
    // leaves the keys' fingers alone.
    int key_down(int key, double x, double y, double raw_x, double raw_y);
    // Down and up within the frame: a key tapped quicker than a frame.
    int key_tap(int key, double x, double y, double raw_x, double raw_y);
    void key_move(int key, double x, double y, double raw_x, double raw_y);
    void key_up(int key);
    // The finger a key holds, or -1.
    int finger_of_key(int key) const;
    // The key that holds finger i, or 0.
    int key_of_finger(int i) const;
    // Whether finger i is a key's, or was one's when it was last lifted (a
    // key let go in this frame, or tapped within it).
    bool made_by_key(int i) const {
        return i >= 0 && i < count && owner_[static_cast<std::size_t>(i)] >= key_owner;
    }

    // Clears the went-down and lifted flags; called after every frame.
    void end_frame();

    const finger_state& operator[](int i) const { return state_[static_cast<std::size_t>(i)]; }
    int held_count() const;
    // Whether the mouse has pressed since the game started: a desktop
    // player's pointer, one finger only.
    bool mouse_used() const { return mouse_used_; }

private:
    std::array<finger_state, count> state_{};
    std::array<std::int64_t, count> owner_{};
    std::array<bool, count> taken_{};
    bool mouse_used_ = false;
    // Owners from key_owner on are keys (the key's code added).
    static constexpr std::int64_t key_owner = std::int64_t(1) << 40;
};

}  // namespace eng
