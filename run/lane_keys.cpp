#include "run/lane_keys.h"

#include <algorithm>
#include <cmath>

#include "boxes/case.h"
#include "boxes/case_tenue.h"
#include "boxes/case_start.h"
#include "effects/transition.h"
#include "engine/key_nav.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/key_config.h"
#include "game/key_words.h"
#include "run/moteur.h"
#include "run/run_state.h"

namespace marelle {

namespace {

bool used = false;

double lane_x(const moteur& m, int lane) { return m.milieu + 80.0 * (lane - 4); }

// The distance the track will move in the coming frame.
double next_move(const moteur& m) { return m.run.track_moves() ? m.v_dest + (m.v - m.v_dest) / 10 : 0; }

// Moves each lane key's finger along the box it holds, for the coming frame.
void follow_holds(const key_config& cfg, const moteur& m) {
    auto& r = eng::rt();
    const double dy = next_move(m);
    r.world.each<case_tenue>([&](case_tenue& b) {
        if (b.touche != 1) return;
        const int key = r.fingers.key_of_finger(b.doigt);
        if (!key || !cfg.lane_of(key) || !r.keys.held(key)) return;
        const auto& f = r.fingers[b.doigt];
        double x = f.x, y = f.y;
        // Past its winning line a steady finger stays where it is: the box
        // goes on under it, and the touch rules end the hold.
        if (!b.guide_hold(x, y, dy, true)) return;
        const double s = r.view.scale();
        r.fingers.key_move(key, x, y, x * s, y * s);
    });
}

// Escape where no control of the run is there to be the way back: a level's
// first run before its start (its start window has no control), a lost run
// (only the retry arrow, which starts again rather than going back) and a won
// run gliding to its score window. It goes back as the score window's level
// map control does, or a child run's home control to the menu.
void run_way_back() {
    const run_state* s = current_run();
    if (!s) return;
    const run_phase p = s->phase();
    if (p != run_phase::waiting && p != run_phase::lost && p != run_phase::won) return;
    auto& r = eng::rt();
    r.audio.play("clic_2");
    if (eg().mode == mode_kind::child) fade_to(ecran::menu);
    else r.screens.previous();
}

}  // namespace

bool lane_keys_used() { return used; }

void etiquettes_pistes::create() {
    depth = depth::lane_labels;
    fonts_.find();
    lay_out();
}

void etiquettes_pistes::lay_out() {
    auto& r = eng::rt();
    laid_at_ = r.keys.layout_changes();
    const langue_kind l = eg().langue;
    const key_config& cfg = keys_config();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        lane_label& a = labels_[i];
        a.words = key_words(cfg.lanes[i], l);
        // Chalk letters; a key's name in Chinese in the Chinese font.
        const bool wide = std::any_of(a.words.begin(), a.words.end(), [](char c) { return (c & 0x80) != 0; });
        a.font = l == langue_kind::chinois && wide ? fonts_.chinoise : fonts_.craie;
        // A long name (Space) is written smaller, and within its lane.
        a.scale = a.words.size() > 2 ? 0.42 : 0.8;
        double w = 0;
        if (a.font >= 0) r.fonts.layout(a.font, a.words, -1, -1, &w, nullptr);
        if (w * a.scale > lane_room) a.scale = lane_room / w;
    }
}

void etiquettes_pistes::render() {
    auto& r = eng::rt();
    const moteur* m = the_moteur();
    if (!m) return;
    // A label learnt since (a page learns them from the keys typed).
    if (r.keys.layout_changes() != laid_at_) lay_out();
    const double y = r.view.top + r.view.height - 46;
    constexpr eng::rgb rim = 0x1E2230, chalk = 0xF4F1E6;
    // On a dark band, so that they read over the boxes running under them.
    r.draw.rect(r.view.x, y - 38, r.view.x + r.view.width, y + 34, eng::c_black, 0.4);
    for (int lane = 1; lane <= lane_count; ++lane) {
        const lane_label& a = labels_[static_cast<std::size_t>(lane - 1)];
        if (a.font < 0) continue;
        const double x = lane_x(*m, lane), s = a.scale;
        const bool held = r.fingers.finger_of_key(keys_config().lanes[static_cast<std::size_t>(lane - 1)]) >= 0;
        r.draw.text_rim(a.font, a.words, x, y, s, s, 0, rim, 1, 3);
        r.draw.text(a.font, a.words, x, y, s, s, 0, held ? eng::rgb(0xFFD666) : chalk, 1);
    }
}

const eng::key_map& run_key_map() {
    static const eng::key_map map = [] {
        eng::key_map m;
        const std::vector<std::string> pause = {"bouton_pause"};
        m.layers = {
            {"fenetre_score",
             {"bouton_home", "bouton_menu_challenge", "bouton_rate", "bouton_pause", "bouton_fleche_bas"},
             {"bouton_pause", "bouton_menu_challenge"},
             {{eng::key::p, pause}}},
            {"", {"bouton_pause", "bouton_home_2", "bouton_fleche_bas"}, {"bouton_pause", "bouton_home_2"},
             {{eng::key::p, pause}}},
        };
        m.space_only_with_ring = true;
        m.escape_else = run_way_back;
        return m;
    }();
    return map;
}

void play_lane_keys(const moteur& m) {
    auto& r = eng::rt();
    const key_config& cfg = keys_config();
    follow_holds(cfg, m);
    if (!r.keys.any_pressed()) return;
    // Before the start only the start box is played; a paused, lost or
    // finished run takes no lane key (its windows are steered by their own keys).
    const run_phase phase = m.run.phase();
    const bool before_start = phase == run_phase::waiting;
    if (!before_start && phase != run_phase::playing) return;

    const double dy = next_move(m);
    const double s = r.view.scale();
    for (int lane = 1; lane <= lane_count; ++lane) {
        const int key = cfg.lanes[static_cast<std::size_t>(lane - 1)];
        if (!r.keys.pressed(key) || r.fingers.finger_of_key(key) >= 0) continue;
        const double lx = lane_x(m, lane);
        // The touch point (30 below the finger) on the box of the current row
        // in this lane, else on that row's height in the lane.
        bool found = false, row_seen = false;
        double tx = lx, ty = 880;
        if (before_start) {
            if (const case_start* start = r.world.first<case_start>(); start && lane == 4) {
                tx = start->x;
                ty = start->y;
                found = true;
            } else if (start) {
                ty = start->y;
            }
        } else {
            r.world.each<case_>([&](case_& c) {
                if (found || c.ligne != m.ligne_a_toucher) return;
                if (!row_seen) {
                    ty = c.y + dy;
                    row_seen = true;
                }
                if (c.validee == 0 && std::fabs(c.x - lx) < 40) {
                    tx = c.x;
                    ty = c.y + dy;
                    found = true;
                }
            });
        }
        const double x = tx, y = ty - 30;
        if (r.keys.held(key)) r.fingers.key_down(key, x, y, x * s, y * s);
        else r.fingers.key_tap(key, x, y, x * s, y * s);
        used = true;
        if (r.world.count<etiquettes_pistes>() == 0) r.world.create<etiquettes_pistes>(0, 0);
    }
}

}  // namespace marelle
