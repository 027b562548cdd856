/*
 * Tracks up to four fingers in numbered slots, each with a position, an owner id, a taken mark and
 * flags for the current frame. Touches find their slot by owner id; keys take the same path with
 * ids from key_owner on, so both share the four numbers. set_exact writes the slots directly and
 * passes over those a key holds. The down and up flags pile up until end_frame clears them, so it
 * has to run after the frame's readers.
 */
#include "engine/fingers.h"

#include <algorithm>

namespace eng {

namespace {

// NaN differs from itself and becomes -reach, since std::clamp would hand it back; an infinity
// ends at 100000 or -100000.
double within_reach(double v) { return v == v ? std::clamp(v, -fingers::reach, fingers::reach) : -fingers::reach; }

// Where a finger is, in the view and on the display, kept within reach.
void place(finger_state& s, double x, double y, double raw_x, double raw_y) {
    s.x = within_reach(x);
    s.y = within_reach(y);
    s.raw_x = within_reach(raw_x);
    s.raw_y = within_reach(raw_y);
}

}  // namespace

void fingers::touch_down(std::int64_t id, double x, double y, double raw_x, double raw_y) {
    if (id == mouse_id) mouse_used_ = true;
    // A second down of an id that holds a slot only moves it, else one id would own two slots.
    for (int i = 0; i < count; ++i)
        if (taken_[i] && owner_[i] == id) return touch_move(id, x, y, raw_x, raw_y);
    for (int i = 0; i < count; ++i) {
        // A slot lifted earlier in the frame is free again; its new touch then shows up and down
        // together.
        if (taken_[i]) continue;
        taken_[i] = true;
        owner_[i] = id;
        auto& s = state_[i];
        place(s, x, y, raw_x, raw_y);
        s.down = true;
        s.held = true;
        return;
    }
    // A fifth finger has no number: it is ignored.
}

void fingers::touch_move(std::int64_t id, double x, double y, double raw_x, double raw_y) {
    for (int i = 0; i < count; ++i)
        if (taken_[i] && owner_[i] == id) place(state_[i], x, y, raw_x, raw_y);
}

void fingers::touch_up(std::int64_t id, double x, double y, double raw_x, double raw_y) {
    for (int i = 0; i < count; ++i)
        if (taken_[i] && owner_[i] == id) {
            // owner_ stays as it was, because made_by_key still reads it after the lift.
            taken_[i] = false;
            auto& s = state_[i];
            place(s, x, y, raw_x, raw_y);
            s.held = false;
            s.up = true;
        }
}

void fingers::cancel_all() {
    for (int i = 0; i < count; ++i)
        if (taken_[i]) {
            taken_[i] = false;
            state_[i].held = false;
            state_[i].up = true;
        }
}

void fingers::set_exact(const std::vector<scripted_touch>& touches, const view& v) {
    const double k = v.scale();
    // A point of the shown view, in the playfield and on the display.
    const auto at = [&](finger_state& s, double x, double y) {
        // At scale 2 with port_px_x 100, a point at x 30 gets raw_x 160.
        place(s, x, y + v.top, v.port_px_x + x * k, v.port_px_y + y * k);
    };
    std::array<const scripted_touch*, count> want{};
    for (const auto& t : touches) {
        if (t.finger < 0 || t.finger >= count || key_of_finger(t.finger)) continue;
        if (!t.lift) {
            want[t.finger] = &t;
            continue;
        }
        auto& s = state_[t.finger];
        at(s, t.x, t.y);
        // A free finger gets down as well as up, a tap; a taken one only up. Clearing taken_ next
        // lets the loop below press the same number anew.
        if (!taken_[t.finger]) s.down = true;
        taken_[t.finger] = false;
        s.held = false;
        s.up = true;
    }
    for (int i = 0; i < count; ++i) {
        auto& s = state_[i];
        if (key_of_finger(i)) continue;
        if (want[i]) {
            at(s, want[i]->x, want[i]->y);
            if (!taken_[i]) {
                taken_[i] = true;
                // One id per slot, below key_owner, so key_of_finger answers 0 for scripted
                // fingers.
                owner_[i] = 1000 + i;
                s.down = true;
                s.held = true;
            }
        } else if (taken_[i]) {
            taken_[i] = false;
            s.held = false;
            s.up = true;
        }
    }
}

int fingers::key_down(int key, double x, double y, double raw_x, double raw_y) {
    if (key <= 0) return -1;
    // A repeated down of a held key returns its finger without moving it.
    if (int held = finger_of_key(key); held >= 0) return held;
    touch_down(key_owner + key, x, y, raw_x, raw_y);
    // touch_down returns nothing, so the slot is looked up; with all four taken this is -1.
    return finger_of_key(key);
}

int fingers::key_tap(int key, double x, double y, double raw_x, double raw_y) {
    const int i = key_down(key, x, y, raw_x, raw_y);
    if (i >= 0) touch_up(key_owner + key, x, y, raw_x, raw_y);
    return i;
}

void fingers::key_move(int key, double x, double y, double raw_x, double raw_y) {
    touch_move(key_owner + key, x, y, raw_x, raw_y);
}

void fingers::key_up(int key) {
    // The lift passes the finger's own last position, since touch_up overwrites it.
    const int i = finger_of_key(key);
    if (i < 0) return;
    const auto& s = state_[static_cast<std::size_t>(i)];
    touch_up(key_owner + key, s.x, s.y, s.raw_x, s.raw_y);
}

int fingers::finger_of_key(int key) const {
    for (int i = 0; i < count; ++i)
        if (taken_[i] && owner_[i] == key_owner + key) return i;
    return -1;
}

int fingers::key_of_finger(int i) const {
    // 0 can mean no key because key_down turns away codes of 0 and below.
    if (i < 0 || i >= count || !taken_[i] || owner_[i] < key_owner) return 0;
    return static_cast<int>(owner_[i] - key_owner);
}

void fingers::end_frame() {
    for (auto& s : state_) {
        s.down = false;
        s.up = false;
    }
}

int fingers::held_count() const {
    int n = 0;
    for (const auto& s : state_) n += s.held;
    return n;
}

}  // namespace eng
