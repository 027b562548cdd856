// The retry arrow offered after a lost run.
#pragma once
#include "engine/entity.h"

namespace marelle {

class bouton_fleche_bas : public eng::entity {
public:
    const char* kind() const override { return "bouton_fleche_bas"; }
    void create() override;
    void on_press() override;
    void on_release() override;
    void on_release_anywhere() override { image_index = 0; }
    void render() override;

    double blink = 0.5, blink_step = 0.1;
};

}  // namespace marelle
