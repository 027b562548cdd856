/*
 * Builds a track and drives it frame by frame. create() picks the level, lays the start box and
 * six rows and leaves y_case at the height of the top one; update() then moves everything down and
 * calls feed_row() whenever there is room above. feed_row() steps through the block order and
 * affect_case() turns the row's letters into entities, counting in n_cases the boxes to touch. The
 * loss checks come after the movement and before the touch scan, so that a press is judged against
 * boxes where they now stand.
 */
#include "run/moteur.h"

#include <algorithm>
#include <cmath>

#include "boxes/box_letters.h"
#include "boxes/case.h"
#include "boxes/case_etoile.h"
#include "boxes/case_start.h"
#include "effects/a_deplacer.h"
#include "effects/decor.h"
#include "effects/decor_ul.h"
#include "effects/particules.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "levels/bloc.h"
#include "levels/level_definition.h"
#include "run/anime_scroll.h"
#include "run/interfaces.h"
#include "run/lane_keys.h"
#include "run/main_tuto.h"
#include "run/replay.h"

namespace marelle {

moteur* the_moteur() { return eng::rt().world.first<moteur>(); }

std::vector<int>& moteur::forced_order() {
    static std::vector<int> order;
    return order;
}

// Grows the table with 64 rows to spare when a row lies past its end, and takes a negative row as
// row 0. The reference does not outlive the next growth, so use it at once.
int& moteur::n_cases_at(int row) {
    if (row < 0) row = 0;
    if (static_cast<std::size_t>(row) >= n_cases.size()) n_cases.resize(static_cast<std::size_t>(row) + 64, 0);
    return n_cases[static_cast<std::size_t>(row)];
}

// Reads without growing the table, which lets the const describe() use it; a row outside the table
// counts 0 boxes.
int moteur::n_cases_of(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= n_cases.size()) return 0;
    return n_cases[static_cast<std::size_t>(row)];
}

// Chooses the level definition.
static level_definition ini_lvls() {
    auto& g = eg();
    level_definition def;
    switch (g.mode) {
        case mode_kind::normal: def = lvl_normal(); break;
        case mode_kind::child: def = lvl_child(eng::rt().random); break;
        case mode_kind::challenge: def = chal(std::clamp(g.lvl, 1, etat_global::levels)); break;
    }
    return def;
}

// Difficulty 0 takes a fifth off both speeds, 2 adds 2 to both, and other values leave them as the
// level gave them: a start speed of 10 becomes 8, 12 or 10.
void moteur::apply_difficulty() {
    if (eg().mode != mode_kind::challenge) return;
    const double d = eg().challenge_difficulte;
    if (d == 0) {
        vit_start *= 0.8;
        vit_max *= 0.8;
    } else if (d == 2) {
        vit_start += 2;
        vit_max += 2;
    }
}

void moteur::create() {
    auto& r = eng::rt();
    auto& g = eg();
    // Must come before the level is chosen: a playback puts back the mode, the level, the random
    // state and the block order that the lines below read.
    replays().on_setup(*this);
    depth = depth::moteur;
    // The track, the HUD and the windows are laid out for a view whose top is
    // 0; the level map leaves it wherever it was dragged to.
    r.view.top = 0;
    milieu = 384;
    run.wait();
    g.erreur = erreur_kind::zero;

    level_definition def = ini_lvls();
    run.open_first_window();
    vit_start = def.vit_start;
    vit_max = def.vit_max;
    acc_vit = def.acc_vit;
    ordre_blocs = forced_order().empty() ? def.ordre_blocs : forced_order();
    ini_blocs();
    longueur_timeline = ini_timeline(ordre_blocs);
    // Has to stand between reading the level's speeds and setting v, or the run would start at the
    // unadjusted speed.
    apply_difficulty();

    if (g.premiere_partie == 1) r.world.create<anime_scroll_depart>(0, 0);

    v = vit_start;
    v_dest = 0;
    n_ordre_blocs = 1;
    ligne_bloc = 0;
    fin_crea_case = 0;
    timer_click = timer_son = 0;
    n_cases.assign(256, 0);

    r.world.create<decor_ul>(0, 0);
    r.world.create<interfaces>(0, 0);
    run.lay_home_control();

    ligne = 1;
    // The start box is row 1 and its one box. feed_row() raises ligne before laying, so the rows
    // below are numbered from 2.
    n_cases_at(1) = 1;
    r.world.create<case_start>(milieu, 880);
    // Rows go in at 720, 560, 400, 240, 80 and -80; y_case then starts at the height of the last
    // one.
    for (int k = 1; k <= 6; ++k) {
        hauteur_case = 880 - 160.0 * k;
        feed_row();
    }
    y_case = -80;
    ligne_a_toucher = 1;
    if (g.mode == mode_kind::challenge && g.lvl == 3) r.world.create<main_tuto_1>(400, 670);
    if (g.mode == mode_kind::challenge && g.lvl == 17) r.world.create<main_tuto_2>(400, 670);
    // Told only now, since feeding the first rows may already have added drawn blocks to a child
    // run's order.
    replays().on_order(*this);
    run.lay_pause_control();
}

// The run screen ends with its driver: a run not lost nor won was left.
moteur::~moteur() { replays().on_left(); }

// Entries are numbered from 1, the vector from 0. Call it only after order_has_entry() has said
// yes.
int moteur::current_block() const { return ordre_blocs[static_cast<std::size_t>(n_ordre_blocs - 1)]; }

void moteur::feed_row() {
    // The child track never ends: when its drawn blocks run out, further
    // blocks are drawn as the first ones were. Any other order that runs out
    // (a short order given on the command line) is never read past its end.
    auto order_has_entry = [&] {
        if (static_cast<std::size_t>(n_ordre_blocs) <= ordre_blocs.size()) return true;
        if (eg().mode != mode_kind::child) return false;
        ordre_blocs.push_back(200 + eng::rt().random.irandom(19));
        return true;
    };
    if (!order_has_entry()) {
        fin_crea_case = 1;
        return;
    }
    ++ligne_bloc;
    ++ligne;
    // In a block of 3 rows the fourth call finds ligne_bloc at 4, goes to the next entry and lays
    // its row 1.
    if (ligne_bloc > bloc_length(current_block())) {
        ++n_ordre_blocs;
        ligne_bloc = 1;
        if (!order_has_entry()) {
            // No row is laid after all, so its number is given back.
            --ligne;
            fin_crea_case = 1;
            return;
        }
    }
    type_ligne = bloc_row(current_block(), ligne_bloc);
    // The count starts at zero here because affect_case() only adds to it.
    n_cases_at(ligne) = 0;
    affect_case();
}

void moteur::lay_box_letter(const box_letter& b, const std::string& row) {
    for (int lane = 1; lane <= 7; ++lane) {
        // Lanes are 80 apart around lane 4: with milieu at 384, lane 1 is at 144 and lane 7 at
        // 624. A row shorter than seven letters leaves its last lanes empty.
        if (static_cast<std::size_t>(lane) > row.size() || row[static_cast<std::size_t>(lane - 1)] != b.letter) continue;
        const case_* box = b.lay(milieu + 80.0 * (lane - 4), hauteur_case);
        if (box->to_touch()) ++n_cases_at(ligne);
    }
}

void moteur::affect_case() {
    auto& w = eng::rt().world;
    const std::string& row = type_ligne;
    auto at = [&](int lane) -> char {
        return static_cast<std::size_t>(lane) <= row.size() ? row[static_cast<std::size_t>(lane - 1)] : '0';
    };
    for (const box_letter& b : box_letters())
        if (!b.after_star_rows) lay_box_letter(b, row);
    // A U in lane 1 gives the row's number back once the first letters are laid, so the next row
    // fed takes that number again. Moving this line changes which number the boxes around it are
    // counted under.
    if (at(1) == 'U') --ligne;
    if (at(4) == 'P') {
        w.create<case_etoile>(milieu, hauteur_case);
        ++n_cases_at(ligne);
    }
    if (at(4) == 'Q') {
        w.create<case_etoile_1>(milieu - 80, hauteur_case);
        ++n_cases_at(ligne);
        w.create<case_etoile_2>(milieu + 80, hauteur_case);
        ++n_cases_at(ligne);
    }
    for (const box_letter& b : box_letters())
        if (b.after_star_rows) lay_box_letter(b, row);
    for (char c : std::string("abcdefghi"))
        for (int lane = 1; lane <= 7; ++lane)
            if (at(lane) == c) lay_decor(c, milieu + 80.0 * (lane - 4), hauteur_case);
}

void moteur::early_update() {
    // The tremble of a held box lasts only while some box sets it again.
    eng::rt().view.x = 0;
    play_lane_keys(*this);
}

void moteur::update() {
    auto& r = eng::rt();
    if (run.track_moves()) {
        ++timer_son;
        // The real speed closes a tenth of the gap each frame: from 0 towards a v of 10 it goes 1,
        // 1.9, 2.71.
        v_dest += (v - v_dest) / 10;
        r.world.each<a_deplacer>([&](a_deplacer& e) {
            if (e.y > 1300) e.destroy();
            else e.y += v_dest;
        });
        r.world.each<case_>([&](case_& c) { c.y += v_dest; });
    }
    if (run.phase() != run_phase::playing) return;

    if (v < vit_max) v += acc_vit;
    if (v > vit_max) v = vit_max;
    // The lower bound is applied last, so vit_start wins should the two bounds ever cross.
    if (v < vit_start) v = vit_start;
    y_case += v_dest;
    // y_case follows the top row down. At -77 the next row is laid at -237, exactly 160 above it,
    // and y_case becomes -237 in turn. One row at most is fed per frame.
    if (y_case >= -80 && fin_crea_case == 0) {
        hauteur_case = y_case - 160;
        feed_row();
        y_case -= 160;
    }
    r.world.each<case_>([&](case_& c) {
        if (c.y > 1500) {
            c.destroy();
            return;
        }
        if (c.validee == 0 && c.y > c.miss_line()) run.lose(6);
    });
    // click_timer raises the count and arms itself for 7 more frames; the third count loses the
    // run with code 5.
    if (timer_click == 3) run.lose(5);
    // A run lost above has seen its last press.
    if (mort != 1) touch_scan();
}

void moteur::on_timer(int t) {
    auto& r = eng::rt();
    switch (t) {
        case click_timer:
            ++timer_click;
            timer[click_timer] = 7;
            break;
        case slow_down_timer:
            // Runs every frame, taking v from 10 to 7 to 4.9. It can fall below vit_start because
            // update() stops before its bounds when the run is not being played.
            v *= 0.7;
            timer[slow_down_timer] = 1;
            break;
        case fly_out_timer: r.world.create<anime_scroll>(0, 0); break;
        case score_window_timer: run.show_score(); break;
        default: break;
    }
}

void moteur::render() {
    auto& r = eng::rt();
    // The asphalt covers the whole view, however tall, and wherever the
    // fly-out throws it.
    static eng::sprite_ref ground("spr_fond");
    const int fond = sprite_id(ground);
    const double tile = fond >= 0 ? 2 * r.sprites.get(fond).height : 0;
    // Starts on the tile edge at or above the view's top: with tiles of 512 and a top of -700, at
    // -1024. A missing sprite makes tile 0, and the loop then draws nothing.
    for (double y0 = std::floor(r.view.top / tile) * tile; tile > 0 && y0 < r.view.top + r.view.height; y0 += tile)
        r.draw.sprite(fond, 0, 0, y0, 2, 2, 0, eng::c_white, 1);
    r.draw.set_blend(eng::blend::additive);
    // The world's current drawer is changed for each speck, so it is remembered here and put back
    // afterwards.
    const eng::entity* self = r.world.drawing();
    r.world.each<particules>([&](particules& p) {
        r.world.draw_for(&p);
        p.draw_speck();
    });
    r.world.draw_for(self);
    r.draw.set_blend(eng::blend::normal);
}

void moteur::describe(eng::json_writer& w) const {
    w.field("milieu", milieu).field("vit_start", vit_start).field("vit_max", vit_max).field("acc_vit", acc_vit);
    w.field("longueur_timeline", longueur_timeline).field("v", v).field("v_dest", v_dest);
    w.field("n_ordre_blocs", n_ordre_blocs).field("ligne_bloc", ligne_bloc).field("type_ligne", type_ligne);
    w.field("hauteur_case", hauteur_case).field("ligne", ligne).field("ligne_a_toucher", ligne_a_toucher);
    w.field("n_cases_current", n_cases_of(ligne_a_toucher)).field("n_cases_touchees", n_cases_touchees);
    w.field("y_case", y_case).field("fin_crea_case", fin_crea_case).field("fin", fin).field("mort", mort);
    w.field("timer_click", timer_click).field("timer_son", timer_son);
    w.field("derniere_case_touchee_y", derniere_case_touchee_y);
}

}  // namespace marelle
