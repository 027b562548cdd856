// What a finger's press means during a run: the touch scan finds the box
// under the finger, and validation scores it, sounds it and marks it.
#include <cmath>

#include "boxes/case.h"
#include "boxes/trace.h"
#include "effects/etoile_touch.h"
#include "effects/fumee.h"
#include "effects/impact.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "levels/progress.h"
#include "run/bouton_run.h"
#include "run/interfaces.h"
#include "run/moteur.h"
#include "run/replay.h"

namespace marelle {

void moteur::touch_scan() {
    auto& r = eng::rt();
    bool frame_hit = false;
    double row_y = 0;
    for (int n = 0; n < eng::fingers::count; ++n) {
        const eng::finger_state& f = r.fingers[n];
        if (!f.down) continue;
        // A tap quicker than a frame on the start box started the run in
        // this frame: it was the start's, not a press beside the first row.
        if (f.up && r.frame == start_frame) continue;
        const double tx = f.x, ty = f.y + 30;
        bool on_control = false;
        r.world.each<bouton_run>([&](bouton_run& b) { on_control = on_control || b.hit(tx, ty); });
        if (on_control) continue;

        case_* chosen = nullptr;
        double best = 1000;
        r.world.each<case_>([&](case_& c) {
            if (c.validee != 0 || c.ligne != ligne_a_toucher) return;
            row_y = c.y;
            // A box already held counts once for its step: pressing it again is
            // pressing bare ground, not a second touch of the step.
            const bool held = c.touche != 0 && c.held_kind();
            if (held) return;
            if (!c.touch_hit(tx, ty)) return;
            double d = std::hypot(tx - c.x, ty - c.y);
            if (d < best) {
                best = d;
                chosen = &c;
            }
        });
        if (chosen) {
            frame_hit = true;
            chosen->doigt = n;
            case_touchee(*chosen, n);
        }
        if (!frame_hit && std::fabs(f.y - row_y) < 600) run.lose(n);
    }
}

// A star rise is written at once, then the chapters are checked.
static void gain_stars(int lvl, int stars, bool with_best, double tx, double ty) {
    // The count goes into the shared state first, as write_stars is passed only the level and a
    // flag. Callers must have checked that it is a rise: nothing here stops a lower count from
    // replacing a higher one.
    auto& g = eg();
    g.nbre_etoiles[static_cast<std::size_t>(lvl)] = stars;
    write_stars(lvl, with_best);
    deblocage_niveau();
    eng::rt().world.create<impact>(tx, ty);
    eng::rt().trace.emit("star", {{"lvl", lvl}, {"nbre_etoiles", stars}});
}

void moteur::case_touchee(case_& c, int n) {
    auto& r = eng::rt();
    auto& g = eg();
    const eng::finger_state& f = r.fingers[n];
    const double tx = f.x, ty = f.y + 30;

    timer[click_timer] = 1;
    derniere_case_touchee_y = c.y;
    for (int i = 1 + r.random.irandom(2); i > 0; --i) r.world.create<fumee>(tx, ty);
    c.touche = 1;
    const int remembered = ligne_a_toucher;

    ++n_cases_touchees;
    if (n_cases_touchees == n_cases_of(ligne_a_toucher)) {
        timer[click_timer] = 0;
        g.score_current += 1;
        g.score_current += c.extra_points();
        if (g.mode == mode_kind::challenge) {
            if (interfaces* hud = r.world.first<interfaces>()) hud->pas_sens = -hud->pas_sens;
            auto& best = g.score_max[static_cast<std::size_t>(std::clamp(g.lvl, 1, etat_global::levels))];
            if (g.score_current > best) best = g.score_current;
        }
        if (g.mode == mode_kind::child && g.score_current > g.score_child_max) g.score_child_max = g.score_current;
        ++ligne_a_toucher;
        n_cases_touchees = 0;
        if (r.trace.wanted()) r.trace.emit("step", {{"ligne", remembered}, {"score_current", g.score_current}});
        replays().on_step(remembered, g.score_current);
    }

    trace* footprint = create_trace(tx, ty, n, 1);
    r.world.create<etoile_touch>(tx, ty);

    // Stars belong to the challenge levels: other modes never grant them.
    const int lvl = std::clamp(g.lvl, 1, etat_global::levels);
    box_touch t;
    t.x = tx;
    t.y = ty;
    t.finger_y = f.y;
    t.frames_since_sound = timer_son;
    t.row_boxes = n_cases_of(c.ligne);
    t.footprint = footprint;
    t.challenge = g.mode == mode_kind::challenge;
    t.stars = g.nbre_etoiles[static_cast<std::size_t>(lvl)];
    c.touched(t);
    // The cloud's stars are written with the best score, as the run ends.
    if (t.stars_won != 0) gain_stars(lvl, t.stars_won, t.won, tx, ty);
    if (t.won) run.win();
    if (t.again) ligne_a_toucher = remembered;
    timer_son = 0;
    timer_click = 0;
}

}  // namespace marelle
