// The retry arrow offered after a lost run.
#pragma once
#include "game/bouton.h"

namespace marelle {

class bouton_fleche_bas : public bouton {
public:
    using lineage = eng::descends<bouton_fleche_bas, bouton>;
    const char* kind() const override { return "bouton_fleche_bas"; }
    void create() override;
    void on_release() override;
    void render() override;

    double blink = 0.5, blink_step = 0.1;
    int icon_sprite = -1;
};

}  // namespace marelle
