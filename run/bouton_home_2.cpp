#include "run/bouton_home_2.h"

#include "boxes/case.h"
#include "engine/runtime.h"
#include "game/depths.h"

namespace marelle {

void bouton_home_2::create() {
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_pause");
    image_speed = 0;
    image = 2;
}

void bouton_home_2::render() {
    draw_self();
    eng::rt().draw.sprite(sprite_id("spr_icons"), image, x, y, 0.8, 0.8, 0, pressed() ? icon_pressed_tint : eng::c_white,
                          1);
}

}  // namespace marelle
