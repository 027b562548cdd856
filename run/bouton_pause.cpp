#include "run/bouton_pause.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "run/compteur.h"
#include "run/pause.h"

namespace marelle {

void bouton_pause::create() {
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_pause");
    image_speed = 0;
    image_xscale = image_yscale = scale;
}

void bouton_pause::on_release() {
    auto& r = eng::rt();
    if (eg().pause == 0 || r.world.count<compteur>() > 0) pause_run("control");
    else count_down_to_play();
    r.audio.play("clic_2");
}

}  // namespace marelle
