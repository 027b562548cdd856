#include "run/interfaces.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "run/bouton_home_2.h"

namespace marelle {

void interfaces::create() {
    auto& r = eng::rt();
    depth = depth::hud;
    pas_sens = 1;
    if (eg().mode == mode_kind::child) {
        r.world.create<bouton_home_2>(r.view.width - 70, 70);
        // A replayed child run keeps it hidden until its start, as the first
        // run's choice of level would have; a first run offers it at once.
        if (eg().premiere_partie == 1) r.world.freeze<bouton_home_2>();
    } else if (eg().mode == mode_kind::challenge) {
        const double w = r.services.ad_slot_width();
        r.services.ad_enable_slot(0, r.services.display_width() / 2 - w / 2, 0);
    }
}

}  // namespace marelle
