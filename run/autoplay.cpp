#include "run/autoplay.h"

#include <algorithm>
#include <cmath>

#include "boxes/case.h"
#include "boxes/case_start.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "run/bouton_pause.h"
#include "run/compteur.h"
#include "run/moteur.h"

namespace marelle {

namespace {

// A step is pressed once its boxes have come this far down the screen.
constexpr double press_line = 430;

// The distance the track will move in the coming frame.
double next_move(const moteur& m) {
    return m.run.track_moves() ? m.v_dest + (m.v - m.v_dest) / 10 : 0;
}

}  // namespace

void autoplay::report() {
    if (reported_) return;
    reported_ = true;
    eng::rt().trace.emit("autoplay", {{"closest_call_frames", closest_call_frames}, {"most_fingers", most_fingers}});
}

// Moves a holding finger for the coming frame; false when it lets go.
bool autoplay::follow(int finger, hold& h, eng::scripted_touch& out) {
    auto& r = eng::rt();
    moteur* m = the_moteur();
    // The hold was made on a box of this id, which stays that box while it lives.
    auto* box = static_cast<case_*>(r.world.find(h.box));
    if (!m || !box || !box->held_kind() || box->touche != 1) return false;
    if (!box->guide_hold(h.x, h.y, next_move(*m))) return false;
    out = {finger, h.x, h.y};
    return true;
}

std::vector<eng::scripted_touch> autoplay::next() {
    auto& r = eng::rt();
    std::vector<eng::scripted_touch> down;
    moteur* m = the_moteur();
    if (!m || r.screens.current() != "game") {
        if (played_) report();  // the last level's cloud leaves the run screen at once
        return down;
    }
    auto& g = eg();

    if (g.start == 0) {
        // Press the start box, then release it on the box.
        if (auto* s = r.world.first<case_start>()) {
            if (start_phase_ == 0) {
                down.push_back({0, s->x, s->y});
                start_phase_ = 1;
            } else {
                start_phase_ = 0;
            }
        }
        return down;
    }
    played_ = true;
    if (m->mort || m->fin) {
        report();
        return down;
    }
    // A run paused when the game went away is taken up again with the pause
    // control; the countdown is waited out with every finger up.
    if (g.pause == 1) {
        holds_.clear();
        if (r.world.count<compteur>() == 0)
            if (auto* p = r.world.first<bouton_pause>()) {
                if (pause_phase_ == 0) down.push_back({0, p->x, p->y});
                pause_phase_ = 1 - pause_phase_;
            }
        return down;
    }

    // Holds go on, or end by lifting their finger.
    for (auto it = holds_.begin(); it != holds_.end();) {
        eng::scripted_touch t{};
        if (follow(it->first, it->second, t)) {
            down.push_back(t);
            ++it;
        } else {
            it = holds_.erase(it);
        }
    }

    std::vector<case_*> step;
    r.world.each<case_>([&](case_& c) {
        if (c.validee == 0 && c.ligne == m->ligne_a_toucher && c.to_touch())
            step.push_back(&c);
    });
    if (step.empty()) return down;
    const double lowest = std::max_element(step.begin(), step.end(), [](case_* a, case_* b) { return a->y < b->y; })[0]->y;
    const double highest = std::min_element(step.begin(), step.end(), [](case_* a, case_* b) { return a->y < b->y; })[0]->y;
    const bool multi_tap = step.front()->multi_tap();
    // A multi-tap step is tapped again only after its fingers were lifted.
    const bool just_tapped = multi_tap && last_tap_row_ == m->ligne_a_toucher && last_tap_frame_ == r.frame - 1;
    if (highest + next_move(*m) < press_line || just_tapped) return down;

    std::vector<int> free;
    for (int f = 0; f < eng::fingers::count; ++f) {
        const bool busy = holds_.count(f) > 0 || r.fingers[f].held;
        if (!busy) free.push_back(f);
    }
    if (free.size() < step.size()) return down;  // waits for a finger to come free

    const double dy = next_move(*m);
    const double speed = std::max(m->v, 0.1);
    closest_call_frames = std::min(closest_call_frames, (1200 - lowest) / speed);
    for (std::size_t i = 0; i < step.size(); ++i) {
        case_* c = step[i];
        const int f = free[i];
        // The finger 30 above the box's centre puts the touch point on it.
        eng::scripted_touch t{f, c->x, c->y + dy - 30};
        // A held box keeps its finger; a tap's finger is lifted in the next frame.
        if (c->held_kind()) holds_[f] = {c->id, t.x, t.y};
        down.push_back(t);
    }
    if (multi_tap) {
        last_tap_row_ = m->ligne_a_toucher;
        last_tap_frame_ = r.frame;
    }
    most_fingers = std::max(most_fingers, static_cast<int>(down.size()));
    return down;
}

}  // namespace marelle
