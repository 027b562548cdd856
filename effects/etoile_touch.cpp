/*
 * Shrinks the sparkle by 4 percent per update until its timer removes it; 40 such steps leave
 * about a fifth.
 */
#include "effects/etoile_touch.h"

#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void etoile_touch::create() {
    depth = depth::effects;
    sprite_index = sprite_id("spr_etoile_touch");
    timer[end_timer] = 40;
}

void etoile_touch::update() {
    image_xscale *= 0.96;
    image_yscale *= 0.96;
}

void etoile_touch::on_timer(int t) {
    if (t == end_timer) destroy();
}

}  // namespace marelle
