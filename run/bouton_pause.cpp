#include "run/bouton_pause.h"

#include "boxes/case.h"
#include "engine/runtime.h"
#include "game/depths.h"

namespace marelle {

void bouton_pause::create() {
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_pause");
    image_speed = 0;
}

}  // namespace marelle
