#include "screens/keys_page.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/key_config.h"
#include "game/key_words.h"
#include "levels/progress.h"
#include "screens/options.h"

namespace marelle {

namespace {

// From the page's centre, which is the options window's.
constexpr double y_title = -328, y_first_lane = -236, lane_gap = 64, y_message = 236;
// The width the line under the lanes may take.
constexpr double hint_room = 450;

fenetre_touches* page() { return eng::rt().world.first<fenetre_touches>(); }

// The options window's own entities, hidden while the page shows.
template <class F>
void options_kinds(F f) {
    f.template operator()<fenetre_options>();
    f.template operator()<drapeau>();
    f.template operator()<bouton_fermer_options>();
    f.template operator()<bouton_son>();
    f.template operator()<bouton_reset>();
    f.template operator()<bouton_oui>();
    f.template operator()<bouton_non>();
    f.template operator()<etes_vous_sur>();
    f.template operator()<bouton_eval>();
    f.template operator()<bouton_exporter>();
    f.template operator()<bouton_importer>();
    f.template operator()<transfert_message>();
    f.template operator()<bouton_link_partner>();
    f.template operator()<bouton_touches>();
}

void take_lane_key(int code) {
    fenetre_touches* p = page();
    if (!p || !p->waiting) return;
    const int lane = p->waiting;
    p->waiting = 0;
    // Escape gives up the wait; the page stays.
    if (code == eng::key::escape) {
        p->refused = false;
        return;
    }
    p->refused = !changer_touche(lane, code);
    eng::rt().audio.play(p->refused ? "clic_1" : "clic_2");
}

}  // namespace

void bouton_touches::create() {
    scale = 0.7;
    label = text_id::touches;
    bouton_texte::create();
}

void bouton_touches::on_release() {
    auto& r = eng::rt();
    auto& w = r.world;
    r.audio.play("clic_2");
    const fenetre_options* f = w.first<fenetre_options>();
    if (!f || page()) return;
    const double cx = f->x, cy = f->y;
    options_kinds([&]<class T>() { w.freeze<T>(); });
    w.create<fenetre_touches>(cx, cy);
    for (int lane = 1; lane <= lane_count; ++lane)
        w.create<bouton_piste>(cx, cy + y_first_lane + lane_gap * (lane - 1))->lane = lane;
    w.create<bouton_fermer_touches>(cx + 252, cy - 352);
}

void fenetre_touches::create() {
    auto& r = eng::rt();
    depth = depth::options_window;
    sprite_index = r.sprites.find("spr_fenetre_options");
    image_xscale = image_yscale = 0.9;
    image_angle = 90;
    fonts_.find();
    // The line under the lanes within the window, in the language it opens in
    // (the page hides the options' flags).
    const langue_kind l = eg().langue;
    const int f = fonts_.for_langue(l);
    hint_scale_ = 0.5 * (l == langue_kind::chinois ? 1.1 : 1);
    double w = 0;
    if (f >= 0) r.fonts.layout(f, text(text_id::touches_mode_emploi, l), -1, -1, &w, nullptr);
    if (w * hint_scale_ > hint_room) hint_scale_ = hint_room / w;
}

void fenetre_touches::render() {
    auto& r = eng::rt();
    draw_self();
    const langue_kind l = eg().langue;
    const int f = fonts_.for_langue(l);
    const double k = l == langue_kind::chinois ? 1.1 : 1;
    r.draw.text(f, text(text_id::touches, l), x, y + y_title, 0.8 * k, 0.8 * k, 0, eng::c_white);
    // Under the lanes: what the page is for, until a lane is chosen; then
    // the call for its key, or why the key was refused.
    const text_id says = waiting ? text_id::touches_attente
                         : refused ? text_id::touches_refusee
                                   : text_id::touches_mode_emploi;
    const double s = says == text_id::touches_mode_emploi ? hint_scale_ : 0.5 * k;
    r.draw.text(f, text(says, l), x, y + y_message, s, s, 0, 0xfff4c8);
}

void fenetre_touches::describe(eng::json_writer& w) const { w.field("attend", waiting).field("refusee", refused ? 1 : 0); }

void bouton_piste::create() {
    scale = 0.7;
    bouton_texte::create();
    update();
}

void bouton_piste::update() {
    const fenetre_touches* p = page();
    const bool now_waiting = p && p->waiting == lane;
    const int code = keys_config().lanes[static_cast<std::size_t>(lane - 1)];
    const unsigned long layout = eng::rt().keys.layout_changes();
    if (code != shown_code_ || now_waiting != shown_waiting_ || layout != shown_layout_) {
        shown_code_ = code;
        shown_waiting_ = now_waiting;
        shown_layout_ = layout;
        // The lane's number, then its key as the player's keyboard labels it,
        // in the player's words and typography.
        const langue_kind l = eg().langue;
        const char* colon = l == langue_kind::francais ? "  :  " : l == langue_kind::chinois ? "：" : ":  ";
        words_ = std::to_string(lane) + colon + (now_waiting ? std::string("?") : key_words(code, l));
        fitted_ = false;
    }
    text_colour = now_waiting ? 0xffe27a : eng::c_white;
    bouton_texte::update();
}

void bouton_piste::on_release() {
    auto& r = eng::rt();
    fenetre_touches* p = page();
    if (!p) return;
    r.audio.play("clic_2");
    p->waiting = lane;
    p->refused = false;
    r.key_nav.take_key = take_lane_key;
}

void bouton_piste::describe(eng::json_writer& w) const {
    bouton_texte::describe(w);
    w.field("piste", lane);
}

void bouton_fermer_touches::create() {
    label = text_id::fermer;
    scale = 0.75;
    bouton_texte::create();
}

void bouton_fermer_touches::on_release() {
    eng::rt().audio.play("clic_2");
    fermer_touches();
}

void fermer_touches() {
    auto& r = eng::rt();
    auto& w = r.world;
    const fenetre_touches* p = w.first<fenetre_touches>();
    if (!p) return;
    const double page_y = p->y;
    r.key_nav.take_key = nullptr;
    w.destroy_all<bouton_piste>();
    w.destroy_all<bouton_fermer_touches>();
    w.destroy_all<fenetre_touches>();
    options_kinds([&]<class T>() { w.activate<T>(); });
    // The window comes back where the page stood (the view may have changed under it).
    if (const fenetre_options* f = w.first<fenetre_options>()) deplacer_options(page_y - f->y);
}

void deplacer_touches(double dy) {
    auto& w = eng::rt().world;
    auto move = [&](eng::entity& e) { e.y += dy; };
    w.each<fenetre_touches>(move);
    w.each<bouton_piste>(move);
    w.each<bouton_fermer_touches>(move);
}

}  // namespace marelle
