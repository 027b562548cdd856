#include "boxes/case_start.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/texts.h"
#include "game/track.h"

namespace marelle {

bool case_start::chinese() const { return eg().langue == langue_kind::chinois; }

void case_start::create() {
    init_record(type_case_kind::case_);
    depth = depth::start_box;
    sprite_index = sprite_id("spr_case_start");
    button_sprite = sprite_id("spr_bouton_start");
    chinese_font = eng::rt().fonts.find("font_chinoise");
    image_index = chinese() ? 2 : 0;
    index_boutton = chinese() ? 2 : 0;
    blink = 0.5;
    blink_step = 0.1;
}

void case_start::on_press() {
    index_boutton = chinese() ? 3 : 1;
    eng::rt().audio.play("clic_1");
}

void case_start::on_release_anywhere() { index_boutton = chinese() ? 2 : 0; }

void case_start::on_release() {
    if (eg().start == 1) return;
    validee = 1;
    image_index = chinese() ? 2 : 0;
    index_boutton = chinese() ? 2 : 0;
    if (track* t = current_track()) t->start(x, y);
}

void case_start::render() {
    auto& r = eng::rt();
    draw_self();
    if (eg().start != 0) return;
    r.draw.sprite(button_sprite, index_boutton, x, y);
    // The button glows, rising fast at first, then breathing slowly.
    blink += blink_step;
    if (blink > 0.8) blink_step = -0.05;
    if (blink < 0) blink_step = 0.05;
    r.draw.set_blend(eng::blend::additive);
    r.draw.sprite(button_sprite, 2, x, y, 1, 1, 0, eng::c_white, blink);
    r.draw.set_blend(eng::blend::normal);
    // The Chinese word goes over the glow, which would otherwise wash it out.
    if (chinese()) {
        const std::string& word = text(text_id::start_chinois, langue_kind::chinois);
        r.draw.text_rim(chinese_font, word, x, y, 0.8, 0.8, 0, 0x184A22, 1, 3);
        r.draw.text(chinese_font, word, x, y, 0.8, 0.8, 0, eng::c_white, 1);
    }
}

void case_start::describe(eng::json_writer& w) const {
    case_::describe(w);
    w.field("index_boutton", index_boutton);
}

}  // namespace marelle
