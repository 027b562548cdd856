// The home control of a child run.
#pragma once
#include "game/bouton.h"

namespace marelle {

class bouton_home_2 : public bouton {
public:
    const char* kind() const override { return "bouton_home_2"; }
    void create() override;
    void render() override;

    int image = 2;
};

}  // namespace marelle
