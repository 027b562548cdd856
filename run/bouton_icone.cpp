/*
 * Common drawing for buttons made of an image, an icon and an optional label. create() looks up
 * the sprites and fonts and measures the label; render() draws the image, the icon, what
 * over_icon() adds and then the label; focus_box() widens the button's own box to take in the
 * label.
 */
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
    // The windows these controls stand on close before the language changes.
    const langue_kind l = eg().langue;
    const int f = fonts_.for_langue(l);
    // Measured at full size, so focus_box() applies label_scale() itself; without a font nothing
    // is measured.
    if (shows_label() && f >= 0) eng::rt().fonts.layout(f, text(label, l), -1, -1, &label_w_, &label_h_);
}

double bouton_icone::label_scale() const { return eg().langue == langue_kind::chinois ? 0.5 : 0.45; }

bouton_icone::extent bouton_icone::focus_box() const {
    const extent image = bouton::focus_box();
    if (!shows_label() || label_w_ <= 0) return image;
    const double w = label_w_ * label_scale() / 2, h = label_h_ * label_scale() / 2, ly = y + label_dy();
    // The label is centred on x: 200 wide at scale 0.45, it reaches 45 to each side.
    return image.joined({x - w, ly - h, x + w, ly + h});
}

void bouton_icone::render() {
    auto& r = eng::rt();
    draw_self();
    r.draw.sprite(icons_, icon, x, y, image_xscale, image_yscale, 0, pressed() ? icon_pressed_tint : eng::c_white, 1);
    over_icon();
    if (!shows_label()) return;
    const langue_kind l = eg().langue;
    const double scale = label_scale();
    constexpr eng::rgb ink = 0x483D8B;  // the windows' ink
    r.draw.text(fonts_.for_langue(l), text(label, l), x, y + label_dy(), scale, scale, 0, ink, 1);
}

}  // namespace marelle
