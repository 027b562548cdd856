// What a finger's press means during a run: the touch scan finds the box
// under the finger, and validation scores it, sounds it and marks it.
#include <cmath>

#include "boxes/case.h"
#include "boxes/case_long.h"
#include "boxes/case_x2.h"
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
            const bool held = c.touche != 0 && (c.type_case == type_case_kind::chemin ||
                                                c.type_case == type_case_kind::chemin_reverse);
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
        // A long box that completes its step scores one more point per row beyond its first.
        if (dynamic_cast<case_2*>(&c)) g.score_current += 1;
        else if (dynamic_cast<case_3*>(&c)) g.score_current += 2;
        else if (dynamic_cast<case_4*>(&c)) g.score_current += 3;
        if (c.type_case == type_case_kind::case_x2 && c.n_clic != 1) g.score_current -= 1;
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
    const bool challenge = g.mode == mode_kind::challenge;
    const int lvl = std::clamp(g.lvl, 1, etat_global::levels);
    const double stars = g.nbre_etoiles[static_cast<std::size_t>(lvl)];
    switch (c.type_case) {
        case type_case_kind::chemin:
            r.audio.gain("snd_freinage_1", 0.8 + r.random.random(0.2));
            r.audio.play("step_1");
            r.audio.loop("snd_freinage_1");
            footprint->image_index = 2;
            footprint->image_angle = 0;
            c.timer[1] = 5;
            if (f.y < c.y - 90) run.lose(c.doigt);
            break;
        case type_case_kind::case_:
            if (timer_son > 2) {
                const int width = n_cases_of(c.ligne);
                if (width == 1) {
                    r.audio.gain("step_1", 0.3 + r.random.random(0.2));
                    r.audio.pitch("step_1", r.random.choose({0.7, 1.0, 1.1}));
                    r.audio.play(r.random.choose({"step_1", "step_2", "step_3"}));
                } else if (width == 2) {
                    r.audio.play(r.random.choose({"double_pas_1", "double_pas_2"}));
                } else if (width == 3) {
                    r.audio.play(r.random.choose({"double_pas_1", "double_pas_2"}));
                    r.audio.play("triple_pas");
                }
            }
            c.validee = 1;
            break;
        case type_case_kind::etoiles_1:
            r.audio.play("snd_win_etoiles");
            r.audio.play("snd_timbale_5");
            c.validee = 1;
            if (challenge && stars == 0) gain_stars(lvl, 1, false, tx, ty);
            break;
        case type_case_kind::etoiles_2:
            r.audio.play("snd_timbale_5");
            r.audio.play("snd_win_etoiles");
            c.validee = 1;
            if (challenge && stars < 2) gain_stars(lvl, 2, false, tx, ty);
            break;
        case type_case_kind::nuage:
            g.derniere_partie_perdu = 0;
            r.audio.play("snd_timbale_5");
            r.audio.play("snd_win_etoiles");
            r.audio.play("snd_victoire");
            c.validee = 1;
            if (challenge && stars < 3) gain_stars(lvl, 3, true, tx, ty);
            run.win();
            break;
        case type_case_kind::chemin_reverse:
            c.timer[1] = 5;
            if (f.y > c.y + 100) run.lose(c.doigt);
            break;
        case type_case_kind::case_x2: {
            const int taps = c.n_clic;
            if (taps == 3 || taps == 2) {
                if (timer_son > 5) r.audio.play(taps == 3 ? "tamboutin_3" : "tambourin_2");
                ligne_a_toucher = remembered;
                case_x2* next = r.world.create<case_x2>(c.x, c.y);
                next->n_clic = taps - 1;
                next->ligne = c.ligne;
                c.destroy();
            } else if (taps == 1) {
                if (timer_son > 5) r.audio.play("tambourin_1");
                case_x2* done = r.world.create<case_x2>(c.x, c.y);
                done->n_clic = 0;
                done->ligne = c.ligne;
                done->validee = 1;
                c.destroy();
            }
            break;
        }
        case type_case_kind::bonbon: break;
    }
    timer_son = 0;
    timer_click = 0;
}

}  // namespace marelle
