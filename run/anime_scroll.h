// The fly-out that throws a lost track away and restarts the run screen, and
// the fly-in with which the restarted screen springs into place.
#pragma once
#include "engine/entity.h"

namespace marelle {

class anime_scroll : public eng::entity {
public:
    using lineage = eng::descends<anime_scroll, eng::entity>;
    enum timer_slot : int {
        brake_timer = 0,    // the track stops rising and falls back
        drum_timer = 1,     // the drum roll
        clear_timer = 2,    // the blur: the lost track is cleared away
        restart_timer = 3,  // the run screen starts again
    };
    const char* kind() const override { return "anime_scroll"; }
    void create() override;
    void update() override;
    void render() override;
    void on_timer(int t) override;

    double vitesse = -2, acceleration = -5;
    bool blur = false;
};

class anime_scroll_depart : public eng::entity {
public:
    using lineage = eng::descends<anime_scroll_depart, eng::entity>;
    enum timer_slot : int { settle_timer = 0 };  // the view is back in place
    const char* kind() const override { return "anime_scroll_depart"; }
    void create() override;
    void update() override;
    void render() override {}
    void on_timer(int t) override;

    double vitesse = 200;
};

}  // namespace marelle
