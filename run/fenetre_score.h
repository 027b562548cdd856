// The score window: the last score and the best one, with HOME, LVL and RATE.
// It opens after a win, over a run restarted after a loss, and as the pause
// window, headed by what happened; 80 frames after it opens it may show an
// interstitial advertisement. After a win the level's stars arrive on its top
// edge one by one, each with the stars' sound.
#pragma once
#include <cstdint>

#include "engine/entity.h"
#include "game/font_pair.h"
#include "game/texts.h"

namespace marelle {

class fenetre_score : public eng::entity {
public:
    using lineage = eng::descends<fenetre_score, eng::entity>;
    enum timer_slot : int {
        ad_timer = 0,    // the interstitial, ad_delay frames after the opening
        star_timer = 1,  // a won level's next star
    };
    static constexpr int ad_delay = 80;
    // The first star arrives this long after the window opens, the next ones
    // this far apart.
    static constexpr int first_star_delay = 30, star_gap = 24;
    enum class card { won, paused, retry };

    const char* kind() const override { return "fenetre_score"; }
    void create() override;
    void on_timer(int t) override;
    void update() override;
    void render() override;
    void describe(eng::json_writer& w) const override;
    // What the window says happened; a won card brings the level's stars in.
    void set_card(card c);
    card shown_card() const { return card_; }
    int stars_arrived() const { return stars_arrived_; }
    // Removes the window and its three controls, traced.
    void close();

private:
    text_id heading() const;
    card card_ = card::paused;
    int stars_due_ = 0, stars_arrived_ = 0;
    double star_pop_[3] = {0, 0, 0};  // each star's pop-in swing, settling at 0
    int star_ = -1;
    std::uint64_t controls_[3] = {0, 0, 0};
    int bust_ = -1, pas_score_ = -1;
    font_pair fonts_;
};

}  // namespace marelle
