// The score window: the last score and the best one, with HOME, LVL and RATE.
// It opens after a win, over a run restarted after a loss, and as the pause
// window; 80 frames after it opens it may show an interstitial advertisement.
#pragma once
#include <cstdint>

#include "engine/entity.h"
#include "game/font_pair.h"

namespace marelle {

class fenetre_score : public eng::entity {
public:
    static constexpr int ad_delay = 80;

    const char* kind() const override { return "fenetre_score"; }
    void create() override;
    void on_timer(int t) override;
    void render() override;
    // Removes the window and its three controls, traced.
    void close();

private:
    std::uint64_t controls_[3] = {0, 0, 0};
    int bust_ = -1, pas_score_ = -1;
    font_pair fonts_;
};

}  // namespace marelle
