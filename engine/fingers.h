// Fingers 0 to 3: a new touch takes the lowest free number; the mouse is
// finger 0. A lifted finger keeps its last position.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

struct finger_state {
    double x = 0, y = 0;
    bool down = false;  // went down in this frame
    bool up = false;    // was lifted in this frame
    bool held = false;
};

struct scripted_touch {
    int finger;
    double x, y;
};

class fingers {
public:
    static constexpr int count = 4;
    static constexpr std::int64_t mouse_id = -1;

    void touch_down(std::int64_t id, double x, double y);
    void touch_move(std::int64_t id, double x, double y);
    void touch_up(std::int64_t id, double x, double y);
    // A cancelled touch, a lost focus or the app sent away lifts every finger.
    void cancel_all();
    // From now on exactly these fingers are down, at these positions.
    void set_exact(const std::vector<scripted_touch>& touches);
    // Clears the went-down and lifted flags; called after every frame.
    void end_frame();

    const finger_state& operator[](int i) const { return state_[static_cast<std::size_t>(i)]; }
    int held_count() const;

private:
    std::array<finger_state, count> state_{};
    std::array<std::int64_t, count> owner_{};
    std::array<bool, count> taken_{};
};

}  // namespace eng
