#include "run/fenetre_start_niveau.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/key_config.h"
#include "game/key_words.h"
#include "game/sprite_id.h"
#include "game/start_texts.h"
#include "game/texts.h"

namespace marelle {

void fenetre_start_niveau::create() {
    depth = depth::windows;
    sprite_index = sprite_id("spr_fenetre_start_niveau");
    bust_ = sprite_id("spr_girl_buste");
    fonts_.find();
    const start_text& t = eg().mode == mode_kind::child ? text_start_child() : text_start_niveau(eg().lvl);
    text = t.francais;
    text_a = t.anglais;
    text_c = t.chinois;
    with_keys_ = t.with_keys;
}

void fenetre_start_niveau::close() {
    if (!alive()) return;
    destroy();
}

bool fenetre_start_niveau::told_of_keys() {
    const auto& r = eng::rt();
    return r.keys.used() || r.fingers.mouse_used();
}

const std::string& fenetre_start_niveau::words(langue_kind l) const {
    // Told of the keys, the words speak of keys where the touch words speak of a finger.
    if (with_keys_ != text_id::count_ && told_of_keys()) return marelle::text(with_keys_, l);
    return l == langue_kind::francais ? text : l == langue_kind::chinois ? text_c : text_a;
}

void fenetre_start_niveau::render() {
    auto& r = eng::rt();
    draw_self();
    const langue_kind l = eg().langue;
    const bool chinese = l == langue_kind::chinois;
    const bool keys_told = told_of_keys();
    const std::string& words = this->words(l);
    const double scale = chinese ? 0.6 : 0.55;
    const auto& s = r.sprites.get(sprite_index);
    // Centred in the window, clear of the bust in its corner.
    r.draw.text(fonts_.for_langue(l), words, x - 20, y - 15, scale, scale, 0, 0x483D8B, 1, -1,
                (s.width - 150) / scale);
    r.draw.sprite(bust_, 0, x + s.width / 2.0 - 40, y + s.height / 2.0 - 20);
    // A visit played with the keyboard is told which keys play, under the
    // window; so is one played with a mouse, which cannot press a row of two
    // boxes together: the keys can.
    if (keys_told) {
        if (keys_line_.empty() || keys_laid_at_ != r.keys.layout_changes()) {
            keys_laid_at_ = r.keys.layout_changes();
            keys_line_ = marelle::text(text_id::touches_clavier, l) + "\r\n";
            for (int code : keys_config().lanes) keys_line_ += key_words(code, l) + "  ";
        }
        const double ky = y + s.height / 2.0 + 100;
        r.draw.rect(x - s.width / 2.0, ky - 52, x + s.width / 2.0, ky + 52, eng::c_black, 0.55);
        r.draw.text(fonts_.for_langue(l), keys_line_, x, ky, 0.48, 0.48, 0, 0xFFF4C8, 1);
    }
}

void fenetre_start_niveau::describe(eng::json_writer& w) const {
    w.field("text", text).field("text_a", text_a).field("text_c", text_c);
}

}  // namespace marelle
