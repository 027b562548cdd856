// The home control of a child run.
#pragma once
#include "engine/entity.h"

namespace marelle {

class bouton_home_2 : public eng::entity {
public:
    const char* kind() const override { return "bouton_home_2"; }
    void create() override;
    void on_press() override;
    void on_release_anywhere() override { image_index = 0; }
    void render() override;

    int image = 2;
};

}  // namespace marelle
