// Held boxes on a running track: lay a few rows, press a box, move the finger
// relative to the box frame by frame, lift it, and read the outcome.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "boxes/case_tenue.h"
#include "boxes/chemin.h"
#include "boxes/trace.h"

// How a hold ended, as the tests tell it apart.
enum class outcome { held, won, lost_relache, lost_sortie, lost_zero };

inline const char* name(outcome o) {
    switch (o) {
        case outcome::held: return "held";
        case outcome::won: return "won";
        case outcome::lost_relache: return "lost relache_trop_tot";
        case outcome::lost_sortie: return "lost sortie_chemin";
        case outcome::lost_zero: return "lost 0";
    }
    return "?";
}

struct hold_fixture : game_fixture {
    // A running track made of these rows; the first row is current. Starts
    // afresh: the trace and the sound counts are cleared.
    void play(const std::vector<std::string>& rows) {
        rt.trace.clear_recorded();
        audio.plays.clear();
        audio.looping.clear();
        marelle::moteur* mo = start_game({1, 0});
        lay_rows(*mo, rows);
        start_run();
        step(5);
    }

    static double lane_x(int lane) { return 384 + 80.0 * (lane - 4); }

    // The held-box kind standing in this lane of the current row.
    marelle::case_tenue* box_at(int lane) {
        marelle::case_tenue* found = nullptr;
        rt.world.each<marelle::case_tenue>([&](marelle::case_tenue& c) {
            if (!found && c.ligne == m()->ligne_a_toucher && c.x == lane_x(lane)) found = &c;
        });
        return found;
    }

    // A finger whose touch point is (dx, dy) from the box's origin.
    static eng::scripted_touch at(const marelle::case_* c, int finger, double dx, double dy) {
        return {finger, c->x + dx, c->y + dy - 30};
    }
    // Lifts a scripted finger at this position within the frame.
    void lift_at(int finger, double x, double y) {
        rt.fingers.touch_up(1000 + finger, x, y);
        rt.step();
    }

    // A box won is won, whatever else lost the run; otherwise the run's loss.
    outcome of(const marelle::case_tenue* c) const {
        if (c->validee != 0) return outcome::won;
        for (const auto& e : events("lose")) {
            if (e.find("relache_trop_tot") != std::string::npos) return outcome::lost_relache;
            if (e.find("sortie_chemin") != std::string::npos) return outcome::lost_sortie;
            return outcome::lost_zero;
        }
        return outcome::held;
    }
    // The one lose event's lose code, or -1.
    int lose_code() const {
        auto l = events("lose");
        if (l.size() != 1) return -1;
        auto p = l[0].find("\"code\":");
        return std::stoi(l[0].substr(p + 7));
    }

    // Steps frames with no finger down until the box's hold is over.
    void run_out(const marelle::case_tenue* c, int max = 600) {
        for (int i = 0; i < max && c->touche == 1 && c->y < 1400; ++i) lift_all();
    }

    std::vector<marelle::trace*> footprints(int frame) {
        std::vector<marelle::trace*> out;
        rt.world.each<marelle::trace>([&](marelle::trace& t) {
            if (t.image_index == frame) out.push_back(&t);
        });
        return out;
    }

    // Entities of kind T created since the last call with this counter.
    template <class T>
    int created_since(std::uint64_t& last_id) {
        int n = 0;
        std::uint64_t top = last_id;
        rt.world.each<T>([&](T& e) {
            if (e.id > last_id) ++n;
            if (e.id > top) top = e.id;
        });
        last_id = std::max(top, last_id);
        return n;
    }
    std::uint64_t newest_id() {
        std::uint64_t top = 0;
        rt.world.all([&](const eng::entity& e) { top = std::max(top, e.id); });
        return top;
    }
};

// The middle of a path's course at the height ty, found on its own shape.
inline double course_x(const marelle::chemin& c, double ty) {
    double first = NAN, last = NAN;
    for (double x = c.x - 400; x <= c.x + 400; x += 1)
        if (c.touch_hit(x, ty)) {
            if (std::isnan(first)) first = x;
            last = x;
        }
    return std::isnan(first) ? NAN : (first + last) / 2;
}
