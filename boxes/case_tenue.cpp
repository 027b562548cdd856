#include "boxes/case_tenue.h"

#include "boxes/slide_fx.h"
#include "boxes/trace.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/track.h"

namespace marelle {

double case_tenue::touch_x() const { return eng::rt().fingers[doigt].x; }
double case_tenue::touch_y() const { return eng::rt().fingers[doigt].y + 30; }

void case_tenue::lose(erreur_kind e) {
    touche = 2;
    eg().erreur = e;
    if (track* t = current_track()) t->lose(doigt);
}

void case_tenue::win_steps(double tx, double ty) {
    auto& a = eng::rt().audio;
    a.stop("snd_freinage_1");
    a.play("snd_pas_releve");
    touche = 2;
    validee = 1;
    create_trace(tx, ty, doigt, 0);
}

void case_tenue::touched(box_touch& t) {
    auto& r = eng::rt();
    r.audio.gain("snd_freinage_1", 0.8 + r.random.random(0.2));
    r.audio.play("step_1");
    r.audio.loop("snd_freinage_1");
    t.footprint->image_index = 2;
    t.footprint->image_angle = 0;
    timer[rub_timer] = 5;
    if (t.finger_y < y - 90)
        if (track* tr = current_track()) tr->lose(doigt);
}

void case_tenue::update() {
    if (touche != 1) return;
    auto& r = eng::rt();
    const eng::finger_state& f = r.fingers[doigt];
    // Lifted and pressed again within one frame, the finger number already
    // belongs to a new touch: the one that held the box ended where it was
    // last seen. On the first update that new touch is the one that took the
    // box, and the lifting belonged to the touch before it.
    const bool handed_over = f.up && f.down && f.held;
    const bool released = f.up && !(handed_over && !seen_);
    double fx = f.x, fy = f.y;
    if (handed_over && seen_) {
        fx = seen_x_;
        fy = seen_y_;
    }
    const double tx = fx, ty = fy + 30;

    // Every step runs, even after an earlier one has finished the hold: the
    // losing routine ignores repeated calls.
    if (test_clic == 0) {
        if (taken_too_far(fx)) lose(erreur_kind::sortie_chemin);
        else test_clic = 1;
    }
    if (!on_shape(tx, ty)) {
        if (case_gagnee == 0) lose(erreur_kind::sortie_chemin);
        else win_steps(tx, ty);
    }
    if (beyond_flag_line(fx, fy)) case_gagnee = 1;
    // A hold already decided in this update is not decided again by the
    // release: a box won on leaving its shape must not also lose the run, nor
    // sound and print its end twice.
    if (released && touche == 1) {
        r.audio.stop("snd_freinage_1");
        r.audio.play("snd_pas_releve");
        timer[rub_timer] = 0;
        if (beyond_release_line(fx, fy)) {
            touche = 2;
            validee = 1;
            if (footprint_on_won_release()) create_trace(tx, ty, doigt, 0);
        } else if (case_gagnee == 0 || !pending_allowed()) {
            lose(erreur_kind::relache_trop_tot);
        }
    }
    r.view.x = r.random.random(4) - 4;
    fx_cailloux(tx, ty);
    seen_x_ = f.x;
    seen_y_ = f.y;
    seen_ = true;
}

void case_tenue::fx_frottement() const {
    if (touche != 1) return;
    auto& r = eng::rt();
    double xs = r.random.range(2, 3), ys = r.random.range(2, 3);
    double angle = r.random.random(360);
    double alpha = r.random.range(0.5, 1.1);
    r.draw.set_blend(eng::blend::additive);
    r.draw.sprite(sprite_id("spr_impact"), 0, touch_x(), touch_y(), xs, ys, angle, image_blend,
                  alpha > 1 ? 1 : alpha);
    r.draw.set_blend(eng::blend::normal);
}

void case_tenue::describe(eng::json_writer& w) const {
    case_::describe(w);
    w.field("hauteur", hauteur).field("case_gagnee", case_gagnee).field("test_clic", test_clic);
}

}  // namespace marelle
