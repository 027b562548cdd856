// The built-in player: plays a run as a perfect person would, with at most
// four fingers: each step's boxes pressed in one frame, long and path boxes
// held and followed along their course (read from their collision masks),
// sideways and reverse boxes slid, multi-tap boxes tapped.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/fingers.h"

namespace marelle {

class case_;

class autoplay {
public:
    // The fingers that are down during the next frame.
    std::vector<eng::scripted_touch> next();

    // What the run asked of the player: the fewest frames left between a box
    // and its miss line when it was pressed, and the most fingers down at once.
    double closest_call_frames = 1e9;
    int most_fingers = 0;

private:
    struct hold {
        std::uint64_t box = 0;
        double x = 0, y = 0;  // the finger
    };
    std::map<int, hold> holds_;   // finger -> the box it holds
    int start_phase_ = 0, pause_phase_ = 0;
    bool reported_ = false, played_ = false;
    int last_tap_row_ = -1;
    long last_tap_frame_ = -10;

    bool follow(int finger, hold& h, eng::scripted_touch& out);
    void report();
};

}  // namespace marelle
