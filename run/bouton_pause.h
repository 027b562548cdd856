// The pause control of a challenge run; hidden until the run starts.
#pragma once
#include "engine/entity.h"

namespace marelle {

class bouton_pause : public eng::entity {
public:
    const char* kind() const override { return "bouton_pause"; }
    void create() override;
    void on_press() override;
    void on_release_anywhere() override { image_index = 0; }
};

}  // namespace marelle
