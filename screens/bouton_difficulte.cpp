#include "screens/bouton_difficulte.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "game/texts.h"
#include "levels/progress.h"

namespace marelle {

namespace {
// The controls' row lies this far above the bottom of the view.
constexpr double above_bottom = 80;

int difficulty_shown(double d) { return d == 0 ? 0 : d == 1 ? 1 : d == 2 ? 2 : -1; }
}  // namespace

void bouton_difficulte::create() {
    auto& r = eng::rt();
    depth = depth::controls;
    sprite_index = sprite_id("spr_bouton_difficulte");
    left_ = sprite_id("spr_bouton_gauche");
    right_ = sprite_id("spr_bouton_droite");
    image_speed = 0;
    // The middle runs a little under both caps, so that no seam shows between them.
    if (r.sprites.valid(sprite_index)) image_xscale = (width - 2 * cap + 12) / r.sprites.get(sprite_index).width;
    const langue_kind l = eg().langue;
    text_2 = {text(text_id::difficulte_0, l), text(text_id::difficulte_1, l), text(text_id::difficulte_2, l)};
    font_ = r.fonts.find(font_for(l));
    text_scale_ = l == langue_kind::chinois ? 0.55 : 0.5;
    late_update();
}

void bouton_difficulte::late_update() {
    const auto& v = eng::rt().view;
    y = v.top + v.height - above_bottom;
}

void bouton_difficulte::on_release() {
    if (actif != 1) return;
    auto& g = eg();
    // 0 → 1 → 2 → 0; a stored value outside the three starts again at easy.
    const double d = g.challenge_difficulte == 0 ? 1 : g.challenge_difficulte == 1 ? 2 : 0;
    g.challenge_difficulte = d;
    write_difficulty(static_cast<int>(d));
    eng::rt().audio.play("clic_2");
}

void bouton_difficulte::render() {
    auto& d = eng::rt().draw;
    const double f = image_index;
    const double half = width / 2;
    draw_self();
    d.sprite(left_, f, x - half + cap / 2, y);
    d.sprite(right_, f, x + half - cap / 2, y);
    const langue_kind l = eg().langue;
    const double dy = pressed() ? 3 : 0;
    const eng::rgb label = pressed() ? icon_pressed_tint : eng::c_white;
    // The language cannot change on the map, so the font of its creation holds.
    constexpr eng::rgb rim = 0x17304F;  // dark, under chalk on the blue chalk
    const std::string& name = text(text_id::difficulte_label, l);
    d.text_rim(font_, name, x - 80, y + dy, text_scale_, text_scale_, 0, rim, 1, 2.5);
    d.text(font_, name, x - 80, y + dy, text_scale_, text_scale_, 0, label, 1);
    const int shown = difficulty_shown(eg().challenge_difficulte);
    if (shown >= 0) {
        const std::string& value = text_2[static_cast<std::size_t>(shown)];
        d.text_rim(font_, value, x + 95, y + dy, text_scale_, text_scale_, 0, rim, 1, 2.5);
        d.text(font_, value, x + 95, y + dy, text_scale_, text_scale_, 0, pressed() ? icon_pressed_tint : 0xFFE27A, 1);
    }
}

void bouton_difficulte::describe(eng::json_writer& w) const {
    const int shown = difficulty_shown(eg().challenge_difficulte);
    w.field("actif", actif).field("challenge_difficulte", eg().challenge_difficulte);
    w.field("text", shown >= 0 ? text_2[static_cast<std::size_t>(shown)] : std::string());
}

}  // namespace marelle
