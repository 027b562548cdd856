#include "effects/transition.h"

#include <cmath>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"

namespace marelle {

namespace {

constexpr double tilt = -20;  // degrees: turned clockwise
// The opaque heart of spr_trace_craie frame 1, in image pixels.
constexpr double core_w = 360, core_h = 280;

}  // namespace

void transition::create() {
    auto& r = eng::rt();
    depth = depth::transition;
    x = 0;
    y = r.view.top;
    view_h_ = r.view.height;
    spr_ = r.sprites.find("spr_trace_craie");
}

void transition::render() {
    auto& r = eng::rt();
    if (fade == fade_kind::out) {
        c += 1;
    } else {
        c -= 0.75;
        if (c < 0) {
            destroy();
            return;
        }
    }
    if (spr_ >= 0) {
        // Each stroke is scaled so that, turned, its heart still covers its cell.
        const double cw = r.view.width / columns, ch = view_h_ / rows;
        const double s = std::sin(-tilt * M_PI / 180), co = std::cos(-tilt * M_PI / 180);
        const double xs = 1.08 * (cw * co + ch * s) / core_w, ys = 1.08 * (cw * s + ch * co) / core_h;
        const auto& couleur = eg().couleur;
        // In order of colour index: later strokes over earlier ones.
        for (int k = 0; k < columns; ++k)
            for (int row = 0; row < rows; ++row) {
                if (!(c > threshold(k, row))) continue;
                const double sx = x + (k + 0.5) * cw, sy = y + view_h_ - (row + 0.5) * ch;
                r.draw.sprite(spr_, 1, sx, sy, xs, ys, tilt, couleur[std::size_t(colour_index(k, row))], 1);
            }
    }
    if (fade == fade_kind::out && c > strokes && !r.screens.pending()) r.screens.go_to(room_dest);
}

void transition::describe(eng::json_writer& w) const {
    w.field("fade", word(fade)).field("room_dest", room_dest).field("c", c);
}

transition* fade_to(int room_dest) {
    auto& r = eng::rt();
    auto* t = r.world.create<transition>(0, 0);
    t->fade = fade_kind::out;
    t->room_dest = room_dest;
    t->c = 0;
    // The next screen's images are decoded while the strokes cover this one,
    // and what only this one draws goes once they hide it.
    if (const eng::screen_def* next = r.screens.find(room_dest)) r.textures.coming(next->name, true);
    r.trace.emit("transition", {{"fade", "out"}, {"room_dest", room_dest}});
    return t;
}

transition* fade_in() {
    auto& r = eng::rt();
    auto* t = r.world.create<transition>(0, 0);
    t->fade = fade_kind::in;
    t->c = transition::strokes;
    r.trace.emit("transition", {{"fade", "in"}, {"screen", r.screens.current()}});
    return t;
}

}  // namespace marelle
