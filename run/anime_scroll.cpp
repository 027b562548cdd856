/*
 * Two entities move the view by adding a speed to view.top in their updates. The first speeds the
 * view away until its timers turn the acceleration round, swap the track for blurred streaks and
 * restart the screen; the second is a damped spring that pulls view.top back to 0.
 */
#include "run/anime_scroll.h"

#include "boxes/case.h"
#include "effects/a_deplacer.h"
#include "effects/particules.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "run/bouton_fleche_bas.h"
#include "run/fenetre_fille.h"

namespace marelle {

void anime_scroll::create() {
    depth = depth::blur;
    vitesse = -2;
    acceleration = -5;
    blur = false;
    timer[brake_timer] = 6;
    timer[drum_timer] = 10;
    timer[clear_timer] = 15;
    timer[restart_timer] = 40;
}

void anime_scroll::update() {
    auto& v = eng::rt().view;
    if (blur) {
        // The track's entities are destroyed when blur is set, so the view is held at 0 and the
        // speed no longer counts.
        v.top = 0;
        return;
    }
    v.top += vitesse;
    vitesse += acceleration;
}

void anime_scroll::on_timer(int t) {
    auto& r = eng::rt();
    switch (t) {
        case brake_timer: acceleration = 10; break;
        case drum_timer: r.audio.play("snd_batterie"); break;
        case clear_timer:
            blur = true;
            r.audio.play("snd_woosh");
            r.world.destroy_all<bouton_fleche_bas>();
            r.world.destroy_all<fenetre_fille>();
            r.world.destroy_all<a_deplacer>();
            r.world.destroy_all<case_>();
            r.world.destroy_all<particules>();
            break;
        case restart_timer: r.screens.restart(); break;
        default: break;
    }
}

void anime_scroll::render() {
    if (!blur) return;
    auto& r = eng::rt();
    const int spr = sprite_id("spr_flou_directionnel");
    for (int i = 0; i < 20; ++i) {
        int frame = r.random.irandom(1);
        double bx = r.random.range(0, r.view.width);
        double by = r.view.top + r.view.height / 2 + r.random.range(-r.view.height / 4, r.view.height / 4);
        r.draw.sprite(spr, frame, bx, by, 1, 1, 0, eng::c_white, r.random.range(0.5, 1));
    }
}

void anime_scroll_depart::create() {
    eng::rt().view.top = 0;
    vitesse = 200;
    timer[settle_timer] = 50;
}

void anime_scroll_depart::update() {
    auto& v = eng::rt().view;
    // A third of the offset pulls back, then 0.6 damps the speed. From top 0 at speed 200 the view
    // goes to 200, then about 253, then back to about 201.
    vitesse += -v.top / 3;
    v.top += vitesse;
    vitesse *= 0.6;
}

void anime_scroll_depart::on_timer(int t) {
    if (t != settle_timer) return;
    // Drops whatever offset the spring still has.
    eng::rt().view.top = 0;
    destroy();
}

}  // namespace marelle
