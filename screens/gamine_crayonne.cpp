/*
 * Plays the scene that reveals a newly opened chapter on the level map, then removes itself.
 * Creation takes the spot from the chapter number and arms three timers; each handler re-arms its
 * own, so dust, tile and fade run side by side while the view glides. The leave timer ends the
 * scene once the arm has faded out and, on chapter 1, opens the welcome window, which then keeps
 * its own place in the view.
 */
#include "screens/gamine_crayonne.h"

#include <cmath>

#include "effects/fumee.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "game/texts.h"
#include "screens/bouton_lvl.h"
#include "screens/case_lvl.h"
#include "screens/challenge_1.h"
#include "screens/map_layout.h"

namespace marelle {

namespace {
// The chapter as a tile number, 0 when it names none.
int chapter_number(double u) {
    // The match is exact: 3 gives 3, while 2.5, 0 or 12 give 0, and then create() takes no spot
    // from the table.
    for (int k = 1; k <= map::chapters; ++k)
        if (u == k) return k;
    return 0;
}
}  // namespace

void gamine_crayonne::create() {
    auto& r = eng::rt();
    depth = depth::girl;
    sprite_index = sprite_id("spr_gamine_crayonne");
    bras_ = sprite_id("spr_gamine_crayonne_bras");
    chapter = eg().challenge_level_unlock;
    if (int k = chapter_number(chapter)) {
        x = map::girl_spot[k].x;
        y = map::girl_spot[k].y;
    }
    bras_alpha = 1;
    phase = 0;
    amplitude = 20;
    // Left unclamped here: chapter 1 aims at 1590 - 500 = 1090, beyond top_max of 950, and
    // update() holds the view within the limits.
    top_cible = y - 500;
    timer[chalk_dust_timer] = 1;
    timer[tile_timer] = 30;
    timer[leave_timer] = 90;
    r.trace.emit("gamine_crayonne", {{"chapter", chapter}, {"action", "start"}, {"top_cible", top_cible}});
}

void gamine_crayonne::update() {
    auto& v = eng::rt().view;
    // A tenth of the remaining way each frame: from 950 towards 830 the first step is 12, the next
    // 10.8.
    v.top = clamp_map_top(v.top - (v.top - top_cible) / 10);
}

void gamine_crayonne::on_timer(int t) {
    auto& r = eng::rt();
    auto& g = eg();
    const int k = chapter_number(chapter);
    switch (t) {
        case chalk_dust_timer:
            r.world.create<fumee>(x + map::hand.x, y + map::hand.y);
            timer[chalk_dust_timer] = 2;
            break;
        case tile_timer:
            g.animatique = 0;
            r.world.each<case_lvl>([&](case_lvl& c) {
                if (c.k == k) c.image_alpha += 0.04;
            });
            timer[tile_timer] = 3;
            break;
        case leave_timer: {
            image_alpha -= 0.1;
            bras_alpha -= 0.1;
            // Ten ticks of 0.15 add 1.5 in all, so a button starting at 0 passes full opacity on
            // the seventh.
            r.world.each<bouton_lvl>([&](bouton_lvl& b) {
                if (map::chapter_of(b.lvl) == k && k != 0) b.image_alpha += 0.15;
            });
            timer[leave_timer] = 1;
            // Ten subtractions of 0.1 from 1 leave a tiny positive remainder in floating point, so
            // a test against 0 would cost one more tick.
            if (bras_alpha <= 1e-9) {
                double tile_alpha = 0;
                r.world.each<case_lvl>([&](case_lvl& c) {
                    if (c.k == k) tile_alpha = c.image_alpha;
                });
                r.trace.emit("gamine_crayonne",
                             {{"chapter", chapter}, {"action", "done"}, {"tile_alpha", tile_alpha}, {"top", r.view.top}});
                if (k == 1) r.world.create<fenetre_premier_niveau>(0, 0);
                destroy();
            }
            break;
        }
        default: break;
    }
}

void gamine_crayonne::render() {
    auto& d = eng::rt().draw;
    const double angle = amplitude * std::cos(phase);
    // Advances per draw, not per update; a full sway takes about 12.6 draws.
    phase += 0.5;
    d.sprite(bras_, 0, x, y, 1, 1, angle, eng::c_white, bras_alpha);
    draw_self();
}

void gamine_crayonne::describe(eng::json_writer& w) const {
    w.field("chapter", chapter).field("image_alpha", image_alpha).field("bras_alpha", bras_alpha);
    w.field("top_cible", top_cible);
}

void fenetre_premier_niveau::create() {
    auto& r = eng::rt();
    depth = depth::windows;
    sprite_index = sprite_id("spr_fenetre_premier_niveau");
    bust_ = sprite_id("spr_girl_buste");
    const langue_kind l = eg().langue;
    text = marelle::text(text_id::bienvenue, l);
    font_ = r.fonts.find(font_for(l));
    text_scale_ = l == langue_kind::chinois ? 0.5 : 0.44;
    x = eng::view::design_width / 2;
    late_update();
    r.trace.emit("window", {{"name", "fenetre_premier_niveau"}, {"action", "open"}});
}

void fenetre_premier_niveau::late_update() { y = eng::rt().view.top + 330; }

void fenetre_premier_niveau::render() {
    auto& r = eng::rt();
    draw_self();
    double w = 560, h = 380;
    if (r.sprites.valid(sprite_index)) {
        w = r.sprites.get(sprite_index).width;
        h = r.sprites.get(sprite_index).height;
    }
    // The words fill the window left of the bust, which sits in its lower right corner.
    const double wrap = (w - 150) / text_scale_;
    // The wrap width is in unscaled text units: a window 560 wide at scale 0.44 gives 410 / 0.44,
    // about 932.
    r.draw.text(font_, text, x - 50, y - 10, text_scale_, text_scale_, 0, 0x4A2A3A, 1, -1, wrap);
    r.draw.sprite(bust_, 0, x + w / 2 - 70, y + h / 2 - 60);
}

}  // namespace marelle
