#include "screens/bouton_texte.h"

#include <utility>

#include "game/depths.h"
#include "game/etat_global.h"

namespace marelle {

namespace {
constexpr double cap_w = 34, piece_h = 90, padding = 30;
}

double text_scale_for(langue_kind l) { return l == langue_kind::chinois ? 0.62 : 0.56; }

void bouton_texte::create() {
    auto& r = eng::rt();
    depth = depth::window_controls;
    sprite_index = -1;  // hit-tested on its area, which follows the text
    fonts_.find();
    spr_left_ = r.sprites.find("spr_bouton_gauche");
    spr_mid_ = r.sprites.find("spr_bouton_milieu");
    spr_right_ = r.sprites.find("spr_bouton_droite");
    fit();  // pressable from its first frame
}

void bouton_texte::fit() {
    const langue_kind l = eg().langue;
    if (fitted_ && l == fitted_for_) return;
    double w = 0;
    eng::rt().fonts.layout(fonts_.for_langue(l), words(l), -1, -1, &w, nullptr);
    text_w_ = w * text_scale_for(l);
    area_w = (text_w_ + padding + 2 * cap_w) * scale;
    area_h = piece_h * scale;
    fitted_for_ = l;
    fitted_ = true;
}

void bouton_texte::update() { fit(); }

void bouton_texte::render() {
    fit();
    auto& r = eng::rt();
    const double mid = (text_w_ + padding) * scale, h = piece_h * scale;
    const double frame = image_index >= 1 ? 1 : 0;
    // The middle has one frame (stretching would bleed a second one into its
    // edges): pressed, it takes the caps' shade of their frame 1 and goes down
    // with them by the 3 units their pressed frame is pushed down.
    if (spr_mid_ >= 0)
        r.draw.sprite_stretched(spr_mid_, 0, x - mid / 2, y - h / 2 + (frame ? 3 : 0) * scale, mid, h,
                                frame ? 0xB8B8B8 : eng::c_white);
    // The caps overlap the middle by a unit, so that no seam shows between them.
    if (spr_left_ >= 0) r.draw.sprite(spr_left_, frame, x - mid / 2 - cap_w * scale / 2 + 1, y, scale, scale);
    if (spr_right_ >= 0) r.draw.sprite(spr_right_, frame, x + mid / 2 + cap_w * scale / 2 - 1, y, scale, scale);
    const langue_kind l = eg().langue;
    const double ts = text_scale_for(l) * scale;
    const int f = fonts_.for_langue(l);
    const std::string& t = words(l);
    const double ty = y + (frame ? 3 : 0) * scale;
    r.draw.text_rim(f, t, x, ty, ts, ts, 0, rim_colour, 1, 2.5);
    r.draw.text(f, t, x, ty, ts, ts, 0, text_colour);
}

bouton_texte::extent bouton_texte::focus_box() const {
    auto& sp = eng::rt().sprites;
    const double mid = (text_w_ + padding) * scale, h = piece_h * scale;
    extent e{x - mid / 2, y - h / 2, x + mid / 2, y + h / 2};
    if (spr_mid_ >= 0) {
        const auto& m = sp.get(spr_mid_);
        e = opaque_part(m, 0, x - mid / 2, y - h / 2, mid / m.width, h / m.height);
    }
    const double cap_x = mid / 2 + cap_w * scale / 2 - 1;
    for (const auto& [spr, cx] : {std::pair{spr_left_, x - cap_x}, std::pair{spr_right_, x + cap_x}})
        if (spr >= 0) {
            const auto& c = sp.get(spr);
            e = e.joined(opaque_part(c, 0, cx - c.origin_x * scale, y - c.origin_y * scale, scale, scale));
        }
    return e;
}

void bouton_texte::describe(eng::json_writer& w) const { w.field("text", words(eg().langue)); }

}  // namespace marelle
