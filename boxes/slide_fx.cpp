/*
 * Spawns a slide's effects at the given point; the pebble's roll does not affect the sparkle.
 */
#include "boxes/slide_fx.h"

#include "boxes/cailloux.h"
#include "effects/etoile_touch.h"
#include "engine/runtime.h"

namespace marelle {

void fx_cailloux(double tx, double ty) {
    auto& r = eng::rt();
    if (r.random.irandom(3) == 1) r.world.create<cailloux>(tx, ty);
    r.world.create<etoile_touch>(tx, ty);
}

}  // namespace marelle
