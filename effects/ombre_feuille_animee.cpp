/*
 * Sways a leaf shadow around the spot where it was created. Each axis has its own phase and step,
 * so the two drift apart and the path is not a plain repeated loop.
 */
#include "effects/ombre_feuille_animee.h"

#include <cmath>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void ombre_feuille_animee::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor + 1;
    sprite_index = sprite_id("spr_ombre_feuille_animee");
    x_init = x;
    y_init = y;
    amp = r.range(5, 15);
    i = r.random(1);
    j = r.random(1);
    vi = r.range(0.02, 0.03);
    vj = r.range(0.02, 0.03);
}

void ombre_feuille_animee::update() {
    // Computed from the stored start and not added to x, so the shadow stays within amp of it on
    // each axis.
    x = x_init + amp * std::cos(i);
    y = y_init + amp * std::cos(j);
    i += vi;
    j += vj;
}

}  // namespace marelle
