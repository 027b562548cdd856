/*
 * A button that asks the current run to retry when it is released, and does nothing when there is
 * no run; a pulsing glow is drawn over its sprite.
 */
#include "run/bouton_fleche_bas.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"
#include "run/run_state.h"

namespace marelle {

void bouton_fleche_bas::create() {
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_fleche_bas");
    icon_sprite = sprite_id("spr_icon_fleche");
    image_index = 0;
    image_speed = 0;
}

void bouton_fleche_bas::on_release() {
    if (run_state* s = current_run()) s->retry();
}

void bouton_fleche_bas::render() {
    auto& d = eng::rt().draw;
    draw_self();
    blink += blink_step;
    // The step turns only after blink has passed a bound, so from 0.5 it climbs to about 1.1
    // before it falls.
    if (blink > 1) blink_step = -0.1;
    if (blink < 0) blink_step = 0.1;
    d.set_blend(eng::blend::additive);
    d.sprite(sprite_index, 0, x, y, 1, 1, 0, eng::c_white, blink);
    d.set_blend(eng::blend::normal);
    // The arrow goes over the glow, which would otherwise white it out at its peak.
    d.sprite(icon_sprite, 0, x, y, 1, 1, 0, pressed() ? icon_pressed_tint : eng::c_white, 1);
}

}  // namespace marelle
