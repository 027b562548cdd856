// The start-up screen's timer: after 45 frames it routes to the first screen.
#pragma once
#include "engine/entity.h"

namespace marelle {

class oLoad : public eng::entity {
public:
    using lineage = eng::descends<oLoad, eng::entity>;
    enum timer_slot : int { route_timer = 0 };  // to the first screen
    const char* kind() const override { return "oLoad"; }
    void create() override { timer[route_timer] = 45; }
    void on_timer(int t) override;
    void render() override {}
};

// To the language screen when no language is stored yet, else to the menu.
void choix_ecran_depart();

}  // namespace marelle
