#include "screens/logo_depart.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "screens/menu_kinds.h"

namespace marelle {

void logo_depart::create() {
    auto& r = eng::rt();
    depth = depth::menu_ground;
    spr_fond_ = r.sprites.find("spr_fond");
    spr_logo_ = r.sprites.find("spr_logo");
}

void logo_depart::render() {
    auto& r = eng::rt();
    draw_yard(spr_fond_);
    if (spr_logo_ < 0) return;
    // Before any language is chosen, the game's own name.
    const langue_kind l = eg().langue;
    const int frame = l == langue_kind::rien ? 1 : logo_frame(l);
    // Up in a quarter of a second, settling from a little smaller.
    const double t = std::min(1.0, frames_ / 15);
    const double ease = 1 - (1 - t) * (1 - t);
    const double s = 0.9 + 0.1 * ease;
    r.draw.sprite(spr_logo_, frame, eng::view::design_width / 2, r.view.top + r.view.height / 2 - 60, s, s, 0,
                  eng::c_white, 0.25 + 0.75 * ease);
}

}  // namespace marelle
