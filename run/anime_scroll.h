// The fly-out that throws a lost track away and restarts the run screen, and
// the fly-in with which the restarted screen springs into place.
#pragma once
#include "engine/entity.h"

namespace marelle {

class anime_scroll : public eng::entity {
public:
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
    const char* kind() const override { return "anime_scroll_depart"; }
    void create() override;
    void update() override;
    void render() override {}
    void on_timer(int t) override;

    double vitesse = 200;
};

}  // namespace marelle
