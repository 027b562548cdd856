// The home control of a child run; the level map stands one at the bottom of
// its view too.
#pragma once
#include "run/bouton_run.h"

namespace marelle {

class bouton_home_2 : public bouton_run {
public:
    using lineage = eng::descends<bouton_home_2, bouton_run>;
    const char* kind() const override { return "bouton_home_2"; }
    void create() override;
    void late_update() override;
    void on_release() override;
    void render() override;

    int image = 2;
    bool keep_at_bottom = false;  // set by the level map, where it follows the view
};

}  // namespace marelle
