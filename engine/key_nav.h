// Every screen by keyboard: each screen names, in its key map, the controls
// the focus visits and what Escape and the other shortcut keys press. Arrows
// and Tab move a chalk focus ring in reading order (top to bottom, left to
// right); Enter, or Space where no lane key takes it, presses the focused
// control on its way down and releases it on its way up, as a finger would.
// The ring shows once such a key is used and hides again at the next touch.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class entity;
class world;
class keys;
class fingers;
class renderer;
struct view;

struct key_map {
    // A part of the screen: while an entity of `window` lives (empty: always),
    // the focus visits only these kinds, and the keys press these.
    struct layer {
        std::string window;
        std::vector<std::string> controls;
        // Escape presses the first of these that is there (alive, shown, not frozen).
        std::vector<std::string> escape;
        // Other keys, each pressing the first control of its kinds that is there.
        std::vector<std::pair<int, std::vector<std::string>>> shortcuts;
    };
    std::vector<layer> layers;  // the first whose window lives applies
    // Space presses the focused control only while the ring shows (a run's
    // lane key otherwise).
    bool space_only_with_ring = false;
    // Called when the focus moves to an entity (a screen that scrolls it into view).
    void (*focus_moved)(entity& e) = nullptr;
    // Called by Escape when none of the layer's Escape targets is there: a
    // screen whose way back is, in some of its states, no control.
    void (*escape_else)() = nullptr;
    // The control the ring starts on, one of the controls the focus visits
    // (in their order); null, or none returned: the first of them.
    entity* (*first_focus)(const std::vector<entity*>& order) = nullptr;
};

class key_nav {
public:
    // The map of the screen now open; null: no keyboard control.
    void set_map(const key_map* m);
    const key_map* map() const { return map_; }
    // Keys for every screen (the sound's mute), heard before the screen's.
    std::function<void(int key)> global_key;
    // While set, the next key pressed goes to it alone (a control waiting
    // for a key to take), before the global keys and the screen's; it is
    // cleared before it is called.
    std::function<void(int key)> take_key;
    // Before the frame's input is heard.
    void step(world& w, const keys& k, const fingers& f);
    // Drawn over the frame.
    void draw(world& w, renderer& r) const;

    bool ring_shown() const { return shown_; }
    entity* focused(world& w) const;
    // The controls the focus visits now, in their order.
    std::vector<entity*> order(world& w) const;
    // Where the ring around a control lies (its outer edge, playfield
    // units): a little outside the control, and inside the view.
    struct frame {
        double x1, y1, x2, y2;
    };
    static frame ring_frame(const entity& e, const view& v);

private:
    const key_map::layer* layer_now(world& w) const;
    // Notes a window opened or closed since the last look: one opened keeps
    // the focus of the layer under it and starts on its own first control;
    // one closed gives back the focus its layer had (the control that opened it).
    void follow_layer(world& w);
    // The control of the open window at (x, y), or 0.
    std::uint64_t control_at(world& w, double x, double y);
    // Puts the focus on the control the ring starts on.
    void focus_first(const std::vector<entity*>& list);
    void press(world& w, entity& e);
    void release(world& w);
    struct under {
        const key_map::layer* layer;
        std::uint64_t focus;
    };
    const key_map* map_ = nullptr;
    const key_map::layer* layer_ = nullptr;
    std::vector<under> under_;  // the layers under the open one, the nearest last
    std::uint64_t focus_ = 0, pressed_ = 0;
    std::uint64_t touched_ = 0;  // the control finger 0 went down on
    int pressed_key_ = 0;
    bool shown_ = false;
};

}  // namespace eng
