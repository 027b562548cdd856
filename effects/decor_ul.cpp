/*
 * Furnishes the yard in two stages. create() scatters gravel, rays and shadows over the opening
 * view, then update() adds more above it as the track descends. Each sort has its own distance
 * counter, fed by the descent and emptied when a piece is laid, so spacing follows distance
 * travelled and not time.
 */
#include "effects/decor_ul.h"

#include "effects/decor.h"
#include "effects/particules.h"
#include "effects/rayon.h"
#include "engine/runtime.h"
#include "game/track.h"

namespace marelle {

void decor_ul::add_ray(double ry) {
    auto& r = eng::rt();
    double rx = r.random.range(100, 850);
    if (r.random.irandom(1) == 0) r.world.create<rayon>(rx, ry);
    else r.world.create<rayon_2>(rx, ry);
}

void decor_ul::create() {
    auto& r = eng::rt();
    for (int i = 0; i < 20; ++i) {
        double gx = r.random.range(-100, 850);
        r.world.create<gravier>(gx, r.random.range(-100, 1100));
    }
    for (int i = r.random.irandom(2); i > 0; --i) add_ray(r.random.range(-100, 1100));
    for (int i = 1 + r.random.irandom(2); i > 0; --i) {
        // Drawing x in its own statement fixes the order of the random draws, which C++ leaves
        // open between arguments.
        double sx = r.random.range(100, 850);
        r.world.create<ombre_feuilles>(sx, r.random.range(-100, 1100));
    }
    posy_gravier = posy_rayons = posy_ombres = 0;
}

void decor_ul::update() {
    auto& r = eng::rt();
    if (!track_paused()) {
        const double v = track_descent();
        posy_gravier += v;
        if (posy_gravier > 40) {
            r.world.create<gravier>(r.random.range(-100, 850), -100);
            posy_gravier = 0;
        }
        posy_rayons += v;
        if (posy_rayons > 1200) {
            add_ray(-600);
            posy_rayons = 0;
        }
        posy_ombres += v;
        // Past 400 the chance is drawn again at every unpaused update, and the counter keeps
        // growing until a shadow is laid.
        if (posy_ombres > 400 && r.random.random(1) < 0.4) {
            r.world.create<ombre_feuilles>(r.random.range(100, 850), -1000);
            posy_ombres = 0;
        }
    }
    // Outside the pause test, so particles still appear while the track stands still.
    if (r.random.random(1) < 0.04) {
        double px = r.random.range(100, 850);
        r.world.create<particules>(px, r.random.range(-400, 600));
    }
}

}  // namespace marelle
