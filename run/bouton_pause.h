// The pause control of a challenge run; hidden until the run starts. Its
// releases go round: pause with the pause window, then a countdown to play,
// and a release during the countdown pauses again.
#pragma once
#include "run/bouton_run.h"

namespace marelle {

class bouton_pause : public bouton_run {
public:
    using lineage = eng::descends<bouton_pause, bouton_run>;
    // On the right edge, clear of the lanes (lane 7 ends at x 664), under
    // the advertisement band, where the thumb of the hand holding the phone
    // reaches it without crossing the track.
    static constexpr double place_x = 722, place_y = 180, scale = 0.8;

    const char* kind() const override { return "bouton_pause"; }
    void create() override;
    void on_release() override;
};

}  // namespace marelle
