#include "run/interfaces.h"

#include <charconv>
#include <cstdio>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "game/texts.h"
#include "run/moteur.h"

namespace marelle {

void interfaces::create() {
    auto& r = eng::rt();
    depth = depth::hud;
    pas_sens = 1;
    timeline_ = sprite_id("spr_timeline");
    curseur_ = sprite_id("spr_curseur_timeline");
    best_ = sprite_id("spr_best_timeline");
    etoiles_ = sprite_id("spr_etoiles");
    badge_ = sprite_id("spr_bouton_lvl");
    plate_mid_ = sprite_id("spr_bouton_milieu");
    plate_left_ = sprite_id("spr_bouton_gauche");
    plate_right_ = sprite_id("spr_bouton_droite");
    haut_ = sprite_id("spr_interface_haut");
    fonts_.find();
    // The driver creating the HUD has measured its track already.
    if (const moteur* m = the_moteur()) longueur_ = m->longueur_timeline;
    if (eg().mode == mode_kind::challenge) {
        const double w = r.services.ad_slot_width();
        r.services.ad_enable_slot(0, r.services.display_width() / 2 - w / 2, 0);
    }
}

double interfaces::gauge_y(double score, int longueur_timeline) {
    if (longueur_timeline <= 0) return gauge_bottom;
    return gauge_bottom - gauge_length * score / longueur_timeline;
}

void interfaces::render() {
    if (eg().mode == mode_kind::challenge) render_challenge();
    else if (eg().mode == mode_kind::child) render_child();
}

void interfaces::render_challenge() {
    auto& d = eng::rt().draw;
    const auto& g = eg();
    const int length = longueur_;
    const int lvl = g.lvl >= 1 && g.lvl <= etat_global::levels ? g.lvl : 1;
    const auto at = static_cast<std::size_t>(lvl);

    d.sprite(timeline_, 0, gauge_x, gauge_bottom);
    d.sprite(curseur_, 0, gauge_x, gauge_y(g.score_current, length), pas_sens, 1);
    d.sprite(best_, 0, gauge_x, gauge_y(g.score_max[at], length));
    // The stars stand under the advertisement band, the badge in the corner beside it.
    const int lit = g.stars_shown(lvl);
    // On a dark chalk plate, so that they stand clear of the track running under them.
    constexpr double plate_w = 230, plate_h = 90, cap = 34;
    constexpr eng::rgb plate = 0x4A4E5A;
    d.sprite_stretched(plate_mid_, 0, 384 - plate_w / 2, 160 - plate_h / 2, plate_w, plate_h, plate, 0.92);
    d.sprite(plate_left_, 0, 384 - plate_w / 2 - cap / 2 + 1, 160, 1, 1, 0, plate, 0.92);
    d.sprite(plate_right_, 0, 384 + plate_w / 2 + cap / 2 - 1, 160, 1, 1, 0, plate, 0.92);
    for (int i = 0; i < 3; ++i) d.sprite(etoiles_, i < lit ? 1 : 0, 384 + 85.0 * (i - 1), 160);
    const double bx = 72, by = 78;
    d.sprite(badge_, 0, bx, by);
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, lvl);
    // White chalk on the badge's own chalk reads only over a dark rim.
    constexpr eng::rgb rim = 0x2E1B55;
    const std::string_view n(number, static_cast<std::size_t>(written.ptr - number));
    const std::string& word = text(text_id::lvl_badge, g.langue);
    d.text_rim(fonts_.craie, word, bx, by - 26, 0.4, 0.4, 0, rim, 1, 2);
    d.text(fonts_.craie, word, bx, by - 26, 0.4, 0.4, 0, eng::c_white, 1);
    d.text_rim(fonts_.craie, n, bx, by + 10, 0.85, 0.85, 0, rim, 1, 3);
    d.text(fonts_.craie, n, bx, by + 10, 0.85, 0.85, 0, eng::c_white, 1);
}

void interfaces::render_child() {
    auto& d = eng::rt().draw;
    const auto& g = eg();
    // The bar's chalk lets the ground through; the track must not show under it.
    d.rect(0, 0, 768, 96, 0x2b2f38, 1);
    d.sprite(haut_, 0, 0, 0);
    // The two figures are formed and laid out again only when they change.
    const int best_font = fonts_.for_langue(g.langue);
    if (!child_texts_ || g.score_child_max != shown_best_ || g.langue != shown_langue_ || best_font != best_line_.font()) {
        char line[64];
        std::snprintf(line, sizeof line, "%s%.0f", text(text_id::score_max_child, g.langue).c_str(),
                      g.score_child_max);
        best_line_.set(best_font, line);
        shown_best_ = g.score_child_max;
        shown_langue_ = g.langue;
    }
    if (!child_texts_ || g.score_current != shown_score_) {
        char line[32];
        std::snprintf(line, sizeof line, "%.0f", g.score_current);
        score_line_.set(fonts_.craie, line);
        shown_score_ = g.score_current;
    }
    child_texts_ = true;
    d.text(best_line_, 384, 52, 0.6, 0.6, 0, eng::c_white, 1);
    // The current score, white on a purple outline.
    constexpr eng::rgb purple = 0x7A3FA0;
    const double sx = 384, sy = 200, s = 1.7;
    for (int k = 0; k < 8; ++k) {
        static constexpr double ox[8] = {-4, -3, 0, 3, 4, 3, 0, -3}, oy[8] = {0, -3, -4, -3, 0, 3, 4, 3};
        d.text(score_line_, sx + ox[k], sy + oy[k], s, s, 0, purple, 1);
    }
    d.text(score_line_, sx, sy, s, s, 0, eng::c_white, 1);
}

}  // namespace marelle
