/*
 * Sets the pause control's look and passes each release to the current run, keeping no pause state
 * here.
 */
#include "run/bouton_pause.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"
#include "run/run_state.h"

namespace marelle {

void bouton_pause::create() {
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_pause");
    image_speed = 0;
    image_xscale = image_yscale = scale;
}

void bouton_pause::on_release() {
    auto& r = eng::rt();
    // With no current run, a release only clicks.
    if (run_state* s = current_run()) s->press_pause();
    r.audio.play("clic_2");
}

}  // namespace marelle
