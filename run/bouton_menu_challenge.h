// LVL: straight back to the level map. It glows while no lost run has been
// retried since the last cloud.
#pragma once
#include "run/bouton_icone.h"

namespace marelle {

class bouton_menu_challenge : public bouton_icone {
public:
    using lineage = eng::descends<bouton_menu_challenge, bouton_icone>;
    const char* kind() const override { return "bouton_menu_challenge"; }
    void create() override;
    void update() override;
    void on_release() override;
    void describe(eng::json_writer& w) const override { w.field("glow", glowing() ? glow : 0.0); }
    bool glowing() const;

    double glow = 0, glow_step = 0.1;

protected:
    void over_icon() override;

private:
    int jaune_ = -1;
};

}  // namespace marelle
