/*
 * Draws an icon over the pause button's sprite and, on release, fades to the menu with a click
 * sound.
 */
#include "run/bouton_home_2.h"

#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void bouton_home_2::create() {
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_pause");
    image_speed = 0;
    image = 2;
}

void bouton_home_2::late_update() {
    if (!keep_at_bottom) return;
    const auto& v = eng::rt().view;
    // Worked out again at each update because the view can scroll: top 300 and height 1200 give y
    // 1420.
    y = v.top + v.height - 80;
}

void bouton_home_2::on_release() {
    auto& r = eng::rt();
    fade_to(ecran::menu);
    r.audio.play("clic_2");
}

void bouton_home_2::render() {
    draw_self();
    eng::rt().draw.sprite(sprite_id("spr_icons"), image, x, y, 0.8, 0.8, 0, pressed() ? icon_pressed_tint : eng::c_white,
                          1);
}

}  // namespace marelle
