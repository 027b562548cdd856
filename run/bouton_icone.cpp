#include "run/bouton_icone.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"

namespace marelle {

void bouton_icone::create() {
    depth = depth::run_window_controls;
    sprite_index = sprite_id(image_name);
    image_index = 0;
    image_speed = 0;
    image_xscale = image_yscale = 0.85;
    icons_ = sprite_id("spr_icons");
    fonts_.find();
}

void bouton_icone::render() {
    auto& r = eng::rt();
    draw_self();
    r.draw.sprite(icons_, icon, x, y, image_xscale, image_yscale, 0, pressed() ? icon_pressed_tint : eng::c_white, 1);
    over_icon();
    if (!shows_label()) return;
    const langue_kind l = eg().langue;
    const bool chinese = l == langue_kind::chinois;
    const double scale = chinese ? 0.5 : 0.45;
    constexpr eng::rgb ink = 0x483D8B;  // the windows' ink
    r.draw.text(fonts_.for_langue(l), text(label, l), x, y + 62 * image_yscale, scale, scale, 0, ink,
                1);
}

}  // namespace marelle
