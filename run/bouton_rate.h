// RATE: opens the game's store page, then back to the level map.
#pragma once
#include "run/bouton_icone.h"

namespace marelle {

class bouton_rate : public bouton_icone {
public:
    using lineage = eng::descends<bouton_rate, bouton_icone>;
    const char* kind() const override { return "bouton_rate"; }
    void create() override;
    void on_release() override;
};

}  // namespace marelle
