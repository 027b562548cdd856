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
    fonts_.find();
    const double row_y = y + 105;
    controls_[0] = r.world.create<bouton_home>(x - 190, row_y)->id;
    controls_[1] = r.world.create<bouton_menu_challenge>(x, row_y)->id;
    controls_[2] = r.world.create<bouton_rate>(x + 190, row_y)->id;
    timer[0] = ad_delay;
}

void fenetre_score::on_timer(int t) {
    if (t != 0) return;
    const auto& g = eg();
    if (g.lvl > 4 && g.derniere_partie_perdu == 0) eng::rt().services.ad_show_interstitial();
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
    // The score: its footprint icon, then ": " and the number, large.
    char line[48];
    std::snprintf(line, sizeof line, ": %.0f", g.score_current);
    r.draw.sprite(pas_score_, 0, x - 160, y - 105);
    r.draw.text(fonts_.craie, line, x - 55, y - 105, 1.1, 1.1, 0, ink, 1);
    // The best score under it: the orange label, then the number in challenge runs.
    const double best_y = y - 10;
    r.draw.text(fonts_.for_langue(l), text(text_id::meilleur_score, l), x - 150, best_y,
                chinese ? 0.6 : 0.5, chinese ? 0.6 : 0.5, 0, orange, 1);
    if (g.mode == mode_kind::challenge) {
        const int lvl = g.lvl >= 1 && g.lvl <= etat_global::levels ? g.lvl : 1;
        std::snprintf(line, sizeof line, ": %.0f", g.score_max[static_cast<std::size_t>(lvl)]);
        r.draw.text(fonts_.craie, line, x - 55, best_y, 0.75, 0.75, 0, ink, 1);
    }
}

}  // namespace marelle
