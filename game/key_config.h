// The keys that play: one a lane (lanes 1 to 7, left to right), by their
// physical place on the keyboard, so that one hand position plays on every
// layout. The options change them; the progress file keeps them.
#pragma once
#include <array>

#include "engine/keys.h"

namespace marelle {

inline constexpr int lane_count = 7;
// The places of S D F Space J K L on a QWERTY keyboard.
inline constexpr std::array<int, lane_count> default_lane_keys = {
    eng::key::s, eng::key::d, eng::key::f, eng::key::space, eng::key::j, eng::key::k, eng::key::l};

struct key_config {
    std::array<int, lane_count> lanes = default_lane_keys;
    // The lane a key plays, 1 to 7; 0 for none.
    int lane_of(int code) const {
        for (int i = 0; i < lane_count; ++i)
            if (lanes[static_cast<std::size_t>(i)] == code) return i + 1;
        return 0;
    }
};

key_config& keys_config();

}  // namespace marelle
