/*
 * Builds the main menu out of separate entities and keeps them laid out as the view's height
 * changes. What has a place on the menu is created with its x and a y of 0; placer_menu then gives
 * it its y, called once through poser_ecran and again from decor_menu::early_update. The mode
 * controls write eg().mode before they fade to the next screen, while bouton_options opens or
 * closes the options window and freezes part of the menu under it. A control added here needs a
 * line in ecran_menu, one in placer_menu and, for the keyboard, its name in menu_keys.
 */
#include "screens/menu.h"

#include "engine/key_nav.h"

#include <cmath>

#include "effects/billes.h"
#include "effects/ombre_feuille_animee.h"
#include "effects/particules_2.h"
#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/bouton.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/player_textures.h"
#include "game/texts.h"
#include "screens/bouton_texte.h"
#include "screens/dev_controls.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"
#include "screens/keys_page.h"
#include "screens/pub.h"
#include "screens/screen_table.h"

namespace marelle {

// decor_menu: the schoolyard ground under the menu, and its light specks.
void decor_menu::create() {
    auto& r = eng::rt();
    depth = depth::menu_ground;
    spr_fond_ = r.sprites.find("spr_fond");
    spr_decor_ = r.sprites.find("spr_decor_menu");
}

// Only the height is compared, so a change of width alone lays nothing out again. placed_h_ starts
// at 0, so the first call with a real height runs the placer too, even just after poser_ecran did;
// a placer must therefore give the same result when run twice.
void decor_menu::early_update() {
    const double h = eng::rt().view.height;
    if (h == placed_h_) return;
    placed_h_ = h;
    if (placer) placer();
}

// Takes the decor_menu the screen has already made, or makes one, so that one entity holds the
// placer. The direct call at the end places the entities at once instead of at the next
// early_update, and it reaches only those that exist by then.
void poser_ecran(void (*placer)()) {
    decor_menu* d = eng::rt().world.first<decor_menu>();
    if (!d) d = eng::rt().world.create<decor_menu>(0, 0);
    d->placer = placer;
    placer();
}

void decor_menu::update() {
    auto& r = eng::rt();
    if (r.random.irandom(9) == 0) {
        // Two draws in one call would leave their order to the compiler; y is drawn first, as GCC did.
        const double y = r.random.range(0, 1200);
        r.world.create<particules_2>(50 + r.random.range(0, 800), y);
    }
}

void draw_yard(int spr_fond) {
    auto& r = eng::rt();
    if (spr_fond < 0) return;
    const double tile = 2 * r.sprites.get(spr_fond).height;
    // Rows start at the multiple of the tile height at or above the view's top, so the pattern
    // stays fixed to the world and the top edge is covered. With a tile of 200 and a top of -130,
    // floor gives -1 and the rows lie at -200, 0, 200 and so on.
    for (double y0 = std::floor(r.view.top / tile) * tile; y0 < r.view.top + r.view.height; y0 += tile)
        r.draw.sprite(spr_fond, 0, 0, y0, 2, 2);
}

void decor_menu::render() {
    auto& r = eng::rt();
    draw_yard(spr_fond_);
    // The girl's things lie between baby mode and the bottom row.
    if (doodles && spr_decor_ >= 0) {
        // For an offset of 0, a top of 0 and a height of 1024, above is 762 and below is 886, so
        // the drawing is centred at 824.
        const double above = 762 + r.view.port_offset, below = r.view.height - 138;
        r.draw.sprite(spr_decor_, 0, 384, r.view.top + (above + below) / 2, 0.8, 0.75, 4);
    }
}

// logo: one frame per language, English first.
int logo_frame(langue_kind l) { return l == langue_kind::francais ? 1 : l == langue_kind::chinois ? 2 : 0; }

void logo::create() {
    depth = depth::menu_controls + 10;
    sprite_index = eng::rt().sprites.find("spr_logo");
    image_index = logo_frame(eg().langue);
}

// Read again at each update, because a flag in the options window can change the language while
// the logo exists.
void logo::update() { image_index = logo_frame(eg().langue); }

// The mode controls.
void bouton_mode::create() {
    fonts_.find();
    depth = depth::menu_controls;
}

// A damped swing: phase advances one radian per call and amplitude keeps 85% of itself. From an
// amplitude of 50 and a phase of 0, the angles are about 27, then -17.7 degrees. A release only
// raises amplitude while phase runs on, so the first swing can go either way.
void bouton_mode::wobble() {
    phase += 1;
    image_angle = amplitude * std::cos(phase);
    amplitude *= 0.85;
}

void bouton_mode::describe(eng::json_writer& w) const {
    w.field("mode", word(mode)).field("amplitude", amplitude);
}

void bouton_challenge_mode::create() {
    bouton_mode::create();
    sprite_index = eng::rt().sprites.find("spr_bouton_challenge_mode");
    mode = mode_kind::challenge;
    glow = 0.5;
    glow_step = 0.1;
}

void bouton_challenge_mode::on_release() {
    auto& r = eng::rt();
    // The mode is stored before the textures are held and the fade begins, so whatever they read
    // from eg() is already the new choice.
    eg().mode = mode;
    hold_player_textures();
    fade_to(ecran::challenge_1);
    amplitude = 50;
    r.audio.stop("musique");
    r.audio.play("snd_bruit_bois");
}

void bouton_challenge_mode::render() {
    auto& r = eng::rt();
    draw_self();
    const langue_kind l = eg().langue;
    const double s = l == langue_kind::chinois ? 1.25 : 1.15;
    // The glow lights the button under its word, and the word stands on a
    // dark rim: white on the mint alone is lost at the glow's bright point.
    r.draw.set_blend(eng::blend::additive);
    r.draw.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, eng::c_white, glow);
    // Blending goes back to normal before the word is drawn, or the word and its rim would be
    // added to the glow, and a dark rim would hardly show.
    r.draw.set_blend(eng::blend::normal);
    const int f = fonts_.for_langue(l);
    r.draw.text_rim(f, text(text_id::jouer, l), x, y, s, s, image_angle, 0x184A22, 1, 3.5);
    r.draw.text(f, text(text_id::jouer, l), x, y, s, s, image_angle, eng::c_white);
    // The glow moves on once per draw, not per update. It first climbs by 0.1 from 0.5 to about
    // 0.9, then falls by 0.05 a draw until it is below 0, and from there swings between the two
    // limits in steps of 0.05.
    glow += glow_step;
    if (glow > 0.8) glow_step = -0.05;
    else if (glow < 0) glow_step = 0.05;
}

void bouton_normal_mode::create() {
    bouton_mode::create();
    sprite_index = eng::rt().sprites.find("spr_bouton_normal_mode");
    mode = mode_kind::normal;
}

void bouton_normal_mode::on_release() {
    eg().mode = mode;
    hold_player_textures();
    // Goes to the same screen as PLAY, so eg().mode is what tells the two apart there.
    fade_to(ecran::challenge_1);
    amplitude = 50;
    eng::rt().audio.play("snd_bruit_bois");
}

void bouton_normal_mode::render() {
    auto& r = eng::rt();
    draw_self();
    const langue_kind l = eg().langue;
    r.draw.text_rim(fonts_.for_langue(l), text(text_id::normal_mode, l), x, y, 0.58, 0.58, 0, 0x17304F, 1, 2.5);
    r.draw.text(fonts_.for_langue(l), text(text_id::normal_mode, l), x, y, 0.58, 0.58, 0, eng::c_white);
}

void bouton_child_mode::create() {
    bouton_mode::create();
    sprite_index = eng::rt().sprites.find("spr_bouton_child_mode");
    mode = mode_kind::child;
}

void bouton_child_mode::on_release() {
    auto& r = eng::rt();
    eg().mode = mode;
    hold_player_textures();
    eg().premiere_partie = 0;
    fade_to(ecran::game);
    r.audio.stop("musique");
    r.audio.play("snd_bruit_bois");
}

void bouton_child_mode::render() {
    auto& r = eng::rt();
    draw_self();
    const langue_kind l = eg().langue;
    const int f = fonts_.for_langue(l);
    const bool zh = l == langue_kind::chinois;
    constexpr eng::rgb rim = 0x4A2508;  // the orange chalk's own dark
    const double big = zh ? 0.8 : 0.78, small = 0.55;
    // "(no ads)" means something only where the other modes show ads.
    const bool ads = r.services.shows_ads();
    // The name moves up to make room for the second line: at y 700 it is drawn at 686 with the ads
    // line at 730, and at 698 when it stands alone.
    const double ty = ads ? y - 14 : y - 2;
    r.draw.text_rim(f, text(text_id::mode_bebe, l), x - 4, ty, big, big, 4, rim, 1, 3);
    r.draw.text(f, text(text_id::mode_bebe, l), x - 4, ty, big, big, 4, eng::c_white);
    if (ads) {
        r.draw.text_rim(f, text(text_id::pas_de_pubs, l), x + 6, y + 30, small, small, 4, rim, 1, 2.5);
        r.draw.text(f, text(text_id::pas_de_pubs, l), x + 6, y + 30, small, small, 4, 0xfff0c0);
    }
}

void bouton_options::create() {
    depth = depth::menu_controls;
    sprite_index = eng::rt().sprites.find("spr_bouton_options");
}

void bouton_options::on_release() {
    auto& w = eng::rt().world;
    // Whether a fenetre_options exists is the open or closed state; no flag is kept beside it. The
    // entities frozen here are woken by fermer_options, so closing has to go through that
    // function.
    if (!w.first<fenetre_options>()) {
        auto& r = eng::rt();
        w.create<fenetre_options>(r.view.width / 2, r.view.top + r.view.height / 2);
        w.freeze<bouton_challenge_mode>();
        w.freeze<bouton_child_mode>();
        w.freeze<logo>();
    } else {
        fermer_options();
    }
    eng::rt().audio.play("snd_bruit_bois");
}

void bouton_exit::create() {
    auto& r = eng::rt();
    depth = depth::menu_controls;
    sprite_index = r.sprites.find("spr_bouton_icone");
    spr_icons_ = r.sprites.find("spr_icons");
}

void bouton_exit::on_release() {
    eng::rt().audio.play("clic_2");
    fade_to(ecran::room_quitter);
}

void bouton_exit::render() {
    draw_self();
    if (spr_icons_ >= 0)
        eng::rt().draw.sprite(spr_icons_, 0, x, y + (pressed() ? 3 : 0), 1, 1, 0,
                              pressed() ? icon_pressed_tint : eng::c_white);
}

// The menu's places, for the design height and centred in taller views; the
// row of small controls keeps to the bottom edge, the options window to the middle.
static void placer_menu() {
    const auto& v = eng::rt().view;
    const double off = v.port_offset, bottom = v.height - 78;
    // each_placed also reaches frozen entities, which matters while the options window is open:
    // the logo and the mode controls under it would otherwise wake at their old places.
    each_placed<ombre_feuille_animee>([&](ombre_feuille_animee& e) { e.y = e.y_init = 140 + 0.6 * off; });
    each_placed<billes>([&](billes& e) { e.y = 880 + off; });
    each_placed<logo>([&](logo& e) { e.y = 205 + 0.6 * off; });
    each_placed<bouton_challenge_mode>([&](bouton_challenge_mode& e) { e.y = 500 + off; });
    each_placed<bouton_child_mode>([&](bouton_child_mode& e) { e.y = 700 + off; });
    each_placed<bouton_options>([&](bouton_options& e) { e.y = bottom; });
    each_placed<bouton_normal_mode>([&](bouton_normal_mode& e) { e.y = bottom; });
    each_placed<bouton_exit>([&](bouton_exit& e) { e.y = bottom; });
    // The window's functions take a shift, not a position: a window at 512 in a view whose centre
    // is now 600 is moved by 88, and a second run moves it by 0. deplacer_options already passes
    // the shift on to the keys page, hence the else, which keeps that page from moving twice.
    if (auto* f = eng::rt().world.first<fenetre_options>()) deplacer_options(v.top + v.height / 2 - f->y);
    else if (auto* t = eng::rt().world.first<fenetre_touches>()) deplacer_touches(v.top + v.height / 2 - t->y);
}

// The menu by keyboard: its controls, then the options window over them, and
// over the window the reset question. Escape closes what is open, else asks
// whether to leave.
static const eng::key_map menu_keys{{
    {"etes_vous_sur", {"bouton_oui", "bouton_non"}, {"bouton_non"}, {}},
    {"fenetre_touches", {"bouton_piste", "bouton_fermer_touches"}, {"bouton_fermer_touches"}, {}},
    {"fenetre_options",
     {"drapeau_francais", "drapeau_anglais", "drapeau_chinois", "bouton_son", "bouton_reset", "bouton_touches",
      "bouton_eval", "bouton_exporter", "bouton_importer", "bouton_link_partner", "bouton_fermer_options"},
     {"bouton_fermer_options"},
     {}},
    {"",
     {"bouton_challenge_mode", "bouton_normal_mode", "bouton_child_mode", "bouton_options", "bouton_exit"},
     {"bouton_exit"},
     {}},
}};

eng::screen_def ecran_menu() {
    eng::screen_def def = {ecran::menu, "menu",
            [] {
                auto& w = eng::rt().world;
                // The x values are final: 384 is the middle of a width of 768, and 88 and 768 - 88
                // = 680 set the options and exit controls equally far from the sides.
                w.create<decor_menu>(0, 0);
                // A tree's shadow swaying over the corner, marbles left by the wall.
                w.create<ombre_feuille_animee>(60, 0);
                w.create<billes>(620, 0);
                w.create<logo>(384, 0);
                w.create<bouton_challenge_mode>(384, 0);
                w.create<bouton_child_mode>(384, 0);
                w.create<bouton_options>(88, 0);
                w.create<bouton_normal_mode>(384, 0);
                w.create<bouton_exit>(768 - 88, 0);
                w.create<charge_pub_int>(0, 0);
                // Comes after the entities, since the placer only finds those already created; it
                // also picks up the decor_menu made above instead of making a second one.
                poser_ecran(placer_menu);
                add_dev_controls();
            },
            [] {
                auto& r = eng::rt();
                adapt_ecran();
                fade_in();
                r.audio.stop("cour_recre");
                // The music may still be playing, as normal mode leaves it on, so it is stopped
                // before the loop starts again.
                r.audio.stop("musique");
                r.audio.gain("musique", 0.9);
                r.audio.loop("musique");
            }};
    // The definition keeps a pointer, so the key map has to outlive it; menu_keys is static for
    // that reason.
    def.keys = &menu_keys;
    return def;
}

}  // namespace marelle
