#include "run/fenetre_score.h"

#include <string>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "game/texts.h"
#include "run/bouton_home.h"
#include "run/bouton_menu_challenge.h"
#include "run/bouton_rate.h"

namespace marelle {

void fenetre_score::create() {
    auto& r = eng::rt();
    depth = depth::windows;
    sprite_index = sprite_id("spr_fenetre_score");
    bust_ = sprite_id("spr_girl_buste");
    pas_score_ = sprite_id("spr_pas_score");
    star_ = sprite_id("spr_etoiles");
    fonts_.find();
    const double row_y = y + 105;
    controls_[0] = r.world.create<bouton_home>(x - 190, row_y)->id;
    controls_[1] = r.world.create<bouton_menu_challenge>(x, row_y)->id;
    controls_[2] = r.world.create<bouton_rate>(x + 190, row_y)->id;
    timer[ad_timer] = ad_delay;
}

void fenetre_score::set_card(card c) {
    card_ = c;
    const auto& g = eg();
    stars_due_ = 0;
    stars_arrived_ = 0;
    if (c == card::won && g.mode == mode_kind::challenge && g.lvl >= 1 && g.lvl <= etat_global::levels) {
        const double n = g.nbre_etoiles[static_cast<std::size_t>(g.lvl)];
        stars_due_ = n >= 3 ? 3 : n <= 0 ? 0 : static_cast<int>(n);
    }
    timer[star_timer] = stars_due_ > 0 ? first_star_delay : 0;
}

void fenetre_score::on_timer(int t) {
    if (t == star_timer) {
        star_pop_[stars_arrived_] = 0.8;
        ++stars_arrived_;
        eng::rt().audio.play("snd_win_etoiles");
        if (stars_arrived_ < stars_due_) timer[star_timer] = star_gap;
        return;
    }
    if (t != ad_timer) return;
    const auto& g = eg();
    if (g.lvl > 4 && g.derniere_partie_perdu == 0) eng::rt().services.ad_show_interstitial();
}

void fenetre_score::update() {
    for (double& p : star_pop_) p *= -0.6;
}

text_id fenetre_score::heading() const {
    switch (card_) {
        case card::won: return text_id::titre_gagne;
        case card::retry: return text_id::titre_reessayer;
        case card::paused: break;
    }
    return text_id::titre_pause;
}

void fenetre_score::describe(eng::json_writer& w) const {
    w.field("text", text(heading(), eg().langue)).field("stars", stars_arrived_);
}

void fenetre_score::close() {
    if (!alive()) return;
    auto& r = eng::rt();
    // Its controls leave with it: left behind over a running track they
    // would take a finger meant for a box off to another screen.
    for (auto id : controls_)
        if (eng::entity* e = r.world.find(id)) e->destroy();
    destroy();
}

void fenetre_score::render() {
    auto& r = eng::rt();
    const auto& g = eg();
    draw_self();
    r.draw.sprite(bust_, 0, x + 185, y - 62);

    const langue_kind l = g.langue;
    const bool chinese = l == langue_kind::chinois;
    // The label's orange is dark enough to read on the window's cream.
    constexpr eng::rgb ink = 0x483D8B, orange = 0xB04A08;
    // What happened, at the top.
    const double head = chinese ? 0.66 : 0.6;
    r.draw.text(fonts_.for_langue(l), text(heading(), l), x - 40, y - 150, head, head, 0, ink, 1);
    // The stars of a won level stand on the window's top edge, each popping in as it arrives.
    if (stars_due_ > 0)
        for (int i = 0; i < 3; ++i) {
            const bool lit = i < stars_arrived_;
            const double s = lit ? 1 + star_pop_[i] : 0.8;
            r.draw.sprite(star_, lit ? 1 : 0, x + 85.0 * (i - 1), y - 205, s, s, 0, eng::c_white, lit ? 1 : 0.6);
        }
    // The score: its footprint icon, then ": " and the number, large.
    char line[48];
    std::snprintf(line, sizeof line, ": %.0f", g.score_current);
    r.draw.sprite(pas_score_, 0, x - 160, y - 85);
    r.draw.text(fonts_.craie, line, x - 55, y - 85, 1.0, 1.0, 0, ink, 1);
    // The best score under it: the orange label, then the number in challenge runs.
    const double best_y = y - 5;
    r.draw.text(fonts_.for_langue(l), text(text_id::meilleur_score, l), x - 150, best_y,
                chinese ? 0.6 : 0.5, chinese ? 0.6 : 0.5, 0, orange, 1);
    if (g.mode == mode_kind::challenge) {
        const int lvl = g.lvl >= 1 && g.lvl <= etat_global::levels ? g.lvl : 1;
        std::snprintf(line, sizeof line, ": %.0f", g.score_max[static_cast<std::size_t>(lvl)]);
        r.draw.text(fonts_.craie, line, x - 55, best_y, 0.75, 0.75, 0, ink, 1);
    }
}

}  // namespace marelle
