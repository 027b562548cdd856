/*
 * Runs the options window: language, sound, erasing, exporting and importing the progress, and the
 * outside links. The window and its controls are separate entities with no owner among them:
 * fenetre_options::create spawns the controls at fixed offsets from its centre, deplacer_options
 * shifts them together and fermer_options destroys them kind by kind. A control added to the
 * window has to be covered by all three. Choices pass through eg(), where bouton_eval_on is 1
 * while the reset question replaces the invitation to rate. Export and import report through a
 * single transfert_message, made at the first result and then reused.
 */
#include "screens/options.h"

#include <cmath>

#include "effects/ecran_flash.h"
#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/config.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/player_textures.h"
#include "levels/progress.h"
#include "screens/challenge_1.h"
#include "screens/keys_page.h"

namespace marelle {

namespace {

// Where the window's contents lie, from its centre; the window is drawn at
// 0.9 of its image, turned upright (576 x 792 on screen). The sound and close
// controls stand in the top corners; each heading, the question and the
// invitation lie far enough from the controls around them that the keyboard's
// focus ring on any control leaves every text but its own uncovered.
constexpr double window_scale = 0.9;
// Offsets from the window's centre, y growing downwards: with the centre at 512 the title lies at
// 236, the reset control at 477 and the rating control at 701. y_question and y_invitation are
// only 33 apart, so the two texts share one band and must not show together.
constexpr double y_title = -276, y_flags = -193, flag_scale = 0.78, y_heading = -111, y_reset = -35,
                 y_invitation = 67, y_question = 34, y_answers = 113, y_eval = 189, y_partner_logo = 320,
                 y_version = -290, y_transfer = 256, y_transfer_message = 316, x_transfer = 185;
// The sound control's left end, as far in from the window's left edge as the
// close control's right end is from the right one.
constexpr double x_sound_left = -292;

// Null when the window is closed, so callers check it before using its position.
fenetre_options* window() { return eng::rt().world.first<fenetre_options>(); }

}  // namespace

void poser_drapeaux(double x, double y, double scale) {
    auto& w = eng::rt().world;
    // The spacing follows the scale: 172 between flags at 0.85, about 158 at the window's 0.78.
    const double gap = 172 * scale / 0.85;
    w.create<drapeau_anglais>(x - gap, y)->image_xscale = scale;
    w.create<drapeau_chinois>(x, y)->image_xscale = scale;
    w.create<drapeau_francais>(x + gap, y)->image_xscale = scale;
    // Reaches the flags through their base kind and copies the width's scale to the height, so a
    // flag's image_xscale has to be set before this line.
    w.each<drapeau>([&](drapeau& d) { d.image_yscale = d.image_xscale; });
}

void fenetre_options::create() {
    auto& r = eng::rt();
    auto& w = r.world;
    depth = depth::options_window;
    sprite_index = r.sprites.find("spr_fenetre_options");
    spr_partner_ = r.sprites.find("spr_logo_partner");
    fonts_.find();
    version_label_ = std::string("v") + game_version;
    image_xscale = image_yscale = window_scale;
    amplitude = 30;
    phase = 0;
    // The image lies on its side, so 90 degrees is upright and the swing is added to that. It
    // opens at 120; the first two updates give about 106 and 79, and the angle then settles
    // towards 90.
    image_angle = 90 + amplitude;
    poser_drapeaux(x, y + y_flags, flag_scale);
    w.create<bouton_fermer_options>(x + 252, y - 352);
    w.create<bouton_son>(x + x_sound_left, y - 352);
    w.create<bouton_reset>(x, y + y_reset);
    w.create<bouton_eval>(x, y + y_eval);
    w.create<bouton_exporter>(x - x_transfer, y + y_transfer);
    w.create<bouton_importer>(x + x_transfer, y + y_transfer);
    w.create<bouton_touches>(x, y + y_transfer);
    // A build with no partner shows no link to one; with one, the link stands
    // under the progress's two buttons, without its logo.
    if (!game_config().partner_site.empty()) w.create<bouton_link_partner>(x, y + y_partner_logo);
    // The window can be closed with the reset question still open, which leaves this at 1. Each
    // opening therefore starts from 0, or the invitation would stay hidden.
    eg().bouton_eval_on = 0;
}

void fenetre_options::update() {
    phase += 1;
    image_angle = 90 + amplitude * std::cos(phase);
    amplitude *= 0.85;
}

void fenetre_options::render() {
    auto& r = eng::rt();
    draw_self();
    const langue_kind l = eg().langue;
    const int f = fonts_.for_langue(l);
    // The texts are centred on the view while the controls follow the window's x; the two agree
    // because bouton_options opens the window at half the view's width.
    const double cx = r.view.width / 2, k = l == langue_kind::chinois ? 1.1 : 1;
    r.draw.text(f, text(text_id::titre_langue, l), cx, y + y_title, 0.8 * k, 0.8 * k, 0, eng::c_white);
    r.draw.text(f, text(text_id::titre_sauvegarde, l), cx, y + y_heading, 0.7 * k, 0.7 * k, 0, eng::c_white);
    if (eg().bouton_eval_on == 0)
        r.draw.text(f, text(text_id::invitation_evaluer, l), cx, y + y_invitation, 0.5 * k, 0.5 * k, 0, 0xfff4c8);
    // Which version this is, small, under the close control.
    r.draw.text(fonts_.craie, version_label_, cx + 222, y + y_version, 0.36, 0.36, 0, 0xf4f0e0, 1);
}

// Flags.
void drapeau::create() {
    // The language kinds set langue and sprite_index before they call this, because the frame is
    // chosen from langue here. On the language screen every flag starts at frame 1, whatever
    // eg().langue holds.
    depth = depth::window_controls;
    const bool first_launch = eng::rt().screens.current() == "init_langue";
    image_index = first_launch || eg().langue == langue ? 1 : 0;
}

void drapeau::on_release() {
    auto& r = eng::rt();
    auto& g = eg();
    // The language goes into eg() first: write_langue takes no argument and has to find the new
    // choice there.
    g.langue = langue;
    write_langue();
    g.font = font_for(langue);
    hold_player_textures();
    r.world.each<drapeau>([&](drapeau& d) { d.image_index = &d == this ? 1 : 0; });
    r.audio.play("clic_1");
    if (r.screens.current() == "init_langue") fade_to(ecran::menu);
}

// Boxes the opaque part of frame 0 instead of the whole image. The sprite's corner is found by
// taking the scaled origin from the position: with x 384, an origin of 100 and a scale of 0.78,
// the left side is at 306. Without a sprite the entity's own box is used.
drapeau::extent drapeau::focus_box() const {
    if (sprite_index < 0) return entity::focus_box();
    const auto& s = eng::rt().sprites.get(sprite_index);
    return opaque_part(s, 0, x - s.origin_x * image_xscale, y - s.origin_y * image_yscale, image_xscale,
                       image_yscale);
}

void drapeau::describe(eng::json_writer& w) const { w.field("langue", word(langue)).field("image", image_index); }

void drapeau_anglais::create() {
    langue = langue_kind::anglais;
    sprite_index = eng::rt().sprites.find("spr_drapeau_anglais");
    drapeau::create();
}
void drapeau_francais::create() {
    langue = langue_kind::francais;
    sprite_index = eng::rt().sprites.find("spr_drapeau_francais");
    drapeau::create();
}
void drapeau_chinois::create() {
    langue = langue_kind::chinois;
    sprite_index = eng::rt().sprites.find("spr_drapeau_chinois");
    drapeau::create();
}

// Text buttons.
void bouton_fermer_options::create() {
    // The label and scale are set before bouton_texte::create, as in the other text buttons here,
    // so that the base finds them when it sets the button up.
    label = text_id::fermer;
    scale = 0.75;
    bouton_texte::create();
}

void bouton_fermer_options::on_release() {
    eng::rt().audio.play("clic_2");
    // Kept last, because this call destroys the button itself along with the window.
    fermer_options();
}

// Closes the window from any state: the question, the answers and the transfer message are
// destroyed whether or not they are open. The final activate wakes every frozen entity, not just
// the ones bouton_options froze.
void fermer_options() {
    auto& w = eng::rt().world;
    fermer_touches();
    w.destroy_all<bouton_oui>();
    w.destroy_all<bouton_non>();
    w.destroy_all<etes_vous_sur>();
    w.destroy_all<fenetre_options>();
    w.destroy_all<bouton_eval>();
    w.destroy_all<bouton_reset>();
    w.destroy_all<drapeau>();
    w.destroy_all<bouton_link_partner>();
    w.destroy_all<bouton_exporter>();
    w.destroy_all<bouton_importer>();
    w.destroy_all<transfert_message>();
    w.destroy_all<bouton_fermer_options>();
    w.destroy_all<bouton_son>();
    w.destroy_all<bouton_touches>();
    w.activate<eng::entity>();
}

// dy is a shift, added to whatever y each entity has. The text buttons, the answers included, are
// reached through bouton_texte, so a text button that is not part of the window would move with it
// while it exists.
void deplacer_options(double dy) {
    auto& w = eng::rt().world;
    auto move = [&](eng::entity& e) { e.y += dy; };
    w.each<fenetre_options>(move);
    w.each<drapeau>(move);
    w.each<bouton_texte>(move);
    w.each<etes_vous_sur>(move);
    w.each<bouton_link_partner>(move);
    w.each<transfert_message>(move);
    deplacer_touches(dy);
}

void bouton_son::create() {
    scale = 0.85;
    // create receives the left end as x, and left keeps it; x then becomes the centre. With left
    // at 92, a label 200 wide puts x at 192 and one 260 wide at 222, so the button grows only to
    // the right.
    left = x;
    follow_sound();
    bouton_texte::create();
    x = left + area_w / 2;
}

// Picks the label from the real state of the audio, not from a copy. An unchanged label returns
// early; a new one clears fitted_, because the old width no longer holds.
void bouton_son::follow_sound() {
    const text_id now = eng::rt().audio.muted() ? text_id::son_coupe : text_id::son_actif;
    if (now == label) return;
    label = now;
    fitted_ = false;
}

void bouton_son::update() {
    // The keyboard may mute too, and the language may change under it.
    follow_sound();
    bouton_texte::update();
    x = left + area_w / 2;
}

void bouton_son::on_release() {
    auto& r = eng::rt();
    couper_son(!r.audio.muted());
    follow_sound();
    // Fitted here instead of at the next update, so that x is worked out from the new label's
    // width at once. The click comes after the switch, so it is heard when the sound comes back
    // on.
    fit();
    x = left + area_w / 2;
    r.audio.play("clic_2");
}

void bouton_son::describe(eng::json_writer& w) const {
    bouton_texte::describe(w);
    w.field("muet", eng::rt().audio.muted() ? 1 : 0);
}

void bouton_reset::create() {
    scale = 0.85;
    label = text_id::effacer_sauvegarde;
    bouton_texte::create();
}

void bouton_reset::on_release() {
    auto& r = eng::rt();
    auto& w = r.world;
    // An existing yes button means the question is already open, so a second press adds nothing
    // but the click.
    if (!w.first<bouton_oui>()) {
        eg().bouton_eval_on = 1;
        const fenetre_options* f = window();
        // Without a window the centre is worked back from this button's own place: at y 477,
        // taking away -35 gives 512.
        const double cx = f ? f->x : x, cy = f ? f->y : y - y_reset;
        w.create<etes_vous_sur>(cx, cy + y_question);
        w.create<bouton_oui>(cx - 110, cy + y_answers);
        w.create<bouton_non>(cx + 110, cy + y_answers);
    }
    r.audio.play("clic_2");
}

void bouton_oui::create() {
    scale = 0.85;
    label = text_id::oui;
    bouton_texte::create();
}

void bouton_oui::on_release() {
    auto& r = eng::rt();
    r.audio.play("clic_2");
    reset_progress();
    hold_open_levels();
    r.world.destroy_all<bouton_non>();
    r.world.destroy_all<etes_vous_sur>();
    r.world.create<ecran_flash>(0, 0);
    // Lets the invitation show again in the space the question took. bouton_non clears it in the
    // same way, without touching the progress.
    eg().bouton_eval_on = 0;
    destroy();
}

void bouton_non::create() {
    scale = 0.85;
    label = text_id::non;
    bouton_texte::create();
}

void bouton_non::on_release() {
    auto& r = eng::rt();
    r.audio.play("clic_2");
    r.world.destroy_all<bouton_oui>();
    r.world.destroy_all<etes_vous_sur>();
    eg().bouton_eval_on = 0;
    destroy();
}

void bouton_eval::create() {
    scale = 0.85;
    label = text_id::evaluer;
    bouton_texte::create();
}

void bouton_eval::on_release() {
    auto& r = eng::rt();
    r.audio.play("clic_2");
    r.services.open_url(game_config().store_page());
}

void etes_vous_sur::create() {
    depth = depth::window_controls;
    fonts_.find();
}

void etes_vous_sur::render() {
    const langue_kind l = eg().langue;
    const double s = l == langue_kind::chinois ? 0.72 : 0.66;
    eng::rt().draw.text(fonts_.for_langue(l), text(text_id::etes_vous_sur, l), x, y, s, s, 0, 0xffe27a);
}

// The partner's link.
void bouton_link_partner::create() {
    depth = depth::window_controls;
    sprite_index = eng::rt().sprites.find("spr_bouton_link_partner");
    fonts_.find();
}

void bouton_link_partner::on_press() {
    actif = 1;
    image_alpha = 0.7;
    eng::rt().audio.play("clic_1");
}

void bouton_link_partner::on_release() {
    auto& r = eng::rt();
    // Opens the link only if the press began on this control. on_release_anywhere clears actif, so
    // it has to run after this method, or the link would never open.
    if (actif == 1) r.services.open_url(game_config().partner_site);
    r.audio.play("clic_2");
}

void bouton_link_partner::on_release_anywhere() {
    actif = 0;
    image_alpha = 1;
}

void bouton_link_partner::render() {
    auto& r = eng::rt();
    draw_self();
    // The address is Latin: written in the chalk font, like every other Latin text.
    r.draw.text(fonts_.craie, game_config().partner_site_shown(), x, y + 2, 0.5, 0.5, 0, eng::c_white);
    // While pressed, the sprite is added once more over the button and its text to brighten both;
    // the blend must return to normal for whatever is drawn next.
    if (actif == 1) {
        r.draw.set_blend(eng::blend::additive);
        r.draw.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
        r.draw.set_blend(eng::blend::normal);
    }
}

void bouton_link_partner::describe(eng::json_writer& w) const { w.field("actif", actif); }

// Moving the progress.
namespace {

// Reuses the message on screen, so a new outcome replaces the last one instead of being drawn over
// it. With neither a message nor a window there is nowhere to place it, and the outcome is
// dropped.
void say_transfer(text_id outcome, const std::string& detail) {
    auto& w = eng::rt().world;
    transfert_message* m = w.first<transfert_message>();
    if (!m) {
        const fenetre_options* f = window();
        if (!f) return;
        m = w.create<transfert_message>(f->x, f->y + y_transfer_message);
    }
    m->outcome = outcome;
    m->detail = detail;
}

}  // namespace

void bouton_exporter::create() {
    scale = 0.7;
    label = text_id::exporter;
    bouton_texte::create();
}

void bouton_exporter::on_release() {
    eng::rt().audio.play("clic_2");
    const transfer_result r = export_progress();
    say_transfer(r.ok ? text_id::export_fait : text_id::export_rate, r.detail);
}

void bouton_importer::create() {
    scale = 0.7;
    label = text_id::importer;
    bouton_texte::create();
}

void bouton_importer::on_release() {
    auto& r = eng::rt();
    r.audio.play("clic_2");
    auto* be = r.store.backend();
    if (!be) return;
    be->ask_import();
    waiting = true;
    // Tries at once, in case the source is ready: update then clears waiting and reports the
    // result itself. If waiting is still set, the player is asked to choose a file and later
    // updates go on looking.
    update();
    // A file the player has to choose comes in a later frame.
    if (waiting) say_transfer(text_id::import_choisir, "");
}

void bouton_importer::update() {
    bouton_texte::update();
    if (!waiting) return;
    auto& r = eng::rt();
    auto* be = r.store.backend();
    if (!be) return;
    std::unique_ptr<eng::store_backend> from = be->import_source();
    if (!from) {
        // A desktop reads its file at once: none there is said, with where.
        if (!be->import_where().empty()) {
            waiting = false;
            say_transfer(text_id::import_absent, be->import_where());
        }
        return;
    }
    // Cleared before the import, so a refused file is reported once and not tried again at each
    // update.
    waiting = false;
    const transfer_result t = import_progress(*from);
    if (t.ok) {
        // The flags show the language that came in.
        r.world.each<drapeau>([](drapeau& d) { d.image_index = eg().langue == d.langue ? 1 : 0; });
        r.world.create<ecran_flash>(0, 0);
    }
    say_transfer(t.ok ? text_id::import_fait : text_id::import_refuse, t.ok ? "" : t.detail);
}

void transfert_message::create() {
    depth = depth::window_controls;
    fonts_.find();
}

// The outcome is stored as a text id and looked up at each draw, so it follows a change of
// language. The detail's wrap width is divided by its scale: 500 / 0.34 is about 1471 units, which
// come out 500 wide on screen.
void transfert_message::render() {
    auto& r = eng::rt();
    const langue_kind l = eg().langue;
    const double k = l == langue_kind::chinois ? 1.1 : 1;
    r.draw.text(fonts_.for_langue(l), text(outcome, l), x, y, 0.42 * k, 0.42 * k, 0, 0xfff4c8);
    // A path or a reason: Latin, in the chalk font, wrapped to the window.
    if (!detail.empty()) r.draw.text(fonts_.craie, detail, x, y + 30, 0.34, 0.34, 0, 0xd8d2c0, 1, -1, 500 / 0.34);
}

void transfert_message::describe(eng::json_writer& w) const {
    w.field("text", text(outcome, eg().langue)).field("detail", detail);
}

}  // namespace marelle
