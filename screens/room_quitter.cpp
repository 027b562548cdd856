/*
 * Builds the screen where the player confirms leaving: a girl with her question in a bubble, and
 * three text buttons below her. The definition's first function creates the entities at height 0
 * and hands poser_ecran the placement that gives them their heights; the second fits the view,
 * then fades in. A release on a button either fades to the menu or ends the game.
 */
#include "screens/room_quitter.h"

#include "engine/key_nav.h"
#include "effects/ombre_feuille_animee.h"
#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/config.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "screens/dev_controls.h"
#include "screens/menu_kinds.h"
#include "screens/quit_end_kinds.h"
#include "screens/screen_table.h"

namespace marelle {

namespace {
constexpr eng::rgb dark_grey = 0x3c3c46;
constexpr double bubble_rise = 270;  // from her position to her bubble's
}

void fille_quitter::create() {
    auto& r = eng::rt();
    depth = depth::girl;
    sprite_index = r.sprites.find("spr_fille");
    spr_bulle_ = r.sprites.find("spr_bulle");
    spr_face_ = r.sprites.find("spr_expressions_fille");
    fonts_.find();
    langue = eg().langue;
}

void fille_quitter::render() {
    auto& r = eng::rt();
    // The bubble hangs from her own position, so placing her places it too: with her y at 500, the
    // bubble is at 230 and its text at 216.
    const double by = y - bubble_rise;
    if (spr_bulle_ >= 0) r.draw.sprite(spr_bulle_, 0, x, by, 1.15, 1.15);
    draw_self();
    // Her body carries no face of its own: shocked that the player would leave.
    if (spr_face_ >= 0) r.draw.sprite(spr_face_, 1, x, y, image_xscale, image_yscale, image_angle, eng::c_white, image_alpha);
    const double s = langue == langue_kind::chinois ? 0.6 : 0.55;
    // Dividing by the scale keeps the wrapping width at 440 once drawn: 440 / 0.55 gives 800
    // before scaling, 440 / 0.6 about 733 for Chinese.
    r.draw.text(fonts_.for_langue(langue), marelle::text(text, langue), x, by - 14, s, s, 0, dark_grey, 1, -1,
                440 / s);
}

void fille_quitter::describe(eng::json_writer& w) const { w.field("text", marelle::text(text, langue)); }

void bouton_non_quitter::create() {
    // Set before bouton_texte::create(), so that the shared creation already finds the label and
    // the flag.
    label = text_id::reste;
    silent = true;
    bouton_texte::create();
}

void bouton_non_quitter::on_release() { fade_to(ecran::menu); }

void bouton_oui_quitter::create() {
    label = text_id::bye_bye;
    silent = true;
    bouton_texte::create();
}

void bouton_oui_quitter::on_release() { eng::rt().screens.end_game(); }

void bouton_oui_quitter_eval::create() {
    label = text_id::quitter_evaluer;
    bouton_texte::create();
}

void bouton_oui_quitter_eval::on_release() {
    auto& r = eng::rt();
    // The page is requested before end_game(), while the game is still running.
    r.services.open_url(game_config().store_page());
    r.audio.play("clic_2");
    r.screens.end_game();
}

// The quit screen by keyboard: Escape stays.
static const eng::key_map quitter_keys{{
    {"", {"bouton_non_quitter", "bouton_oui_quitter", "bouton_oui_quitter_eval"}, {"bouton_non_quitter"}, {}},
}};

eng::screen_def ecran_room_quitter() {
    eng::screen_def def = {ecran::room_quitter, "room_quitter",
            [] {
                auto& w = eng::rt().world;
                w.create<decor_menu>(0, 0)->doodles = false;
                w.create<ombre_feuille_animee>(700, 0);
                w.create<fille_quitter>(384, 0);
                w.create<bouton_non_quitter>(384, 0);
                w.create<bouton_oui_quitter>(384, 0);
                w.create<bouton_oui_quitter_eval>(384, 0);
                poser_ecran([] {
                    const double off = eng::rt().view.port_offset;
                    // y_init is set together with y, so that a placement leaves no old starting
                    // height behind.
                    each_placed<ombre_feuille_animee>([&](ombre_feuille_animee& e) { e.y = e.y_init = 180 + off; });
                    each_placed<fille_quitter>([&](fille_quitter& e) { e.y = 500 + off; });
                    // The three buttons stand 108 apart (730, 838, 946), all shifted by the same
                    // offset as the girl.
                    each_placed<bouton_non_quitter>([&](bouton_non_quitter& e) { e.y = 730 + off; });
                    each_placed<bouton_oui_quitter>([&](bouton_oui_quitter& e) { e.y = 838 + off; });
                    each_placed<bouton_oui_quitter_eval>([&](bouton_oui_quitter_eval& e) { e.y = 946 + off; });
                });
                add_dev_controls();
            },
            [] {
                adapt_ecran();
                fade_in();
            }};
    def.keys = &quitter_keys;
    return def;
}

}  // namespace marelle
