/*
 * Measures and draws a path that is held, while the hold steps themselves run in case_tenue.
 * setup() has to come first: the row count it stores places the won line, and the sprite it picks
 * is the one course_centre() scans. During a guided hold only the finger's x is corrected, towards
 * the middle of the opaque pixels on its row.
 */
#include "boxes/chemin.h"

#include <cmath>

#include "boxes/trace_frottement.h"
#include "engine/runtime.h"

namespace marelle {

void chemin::setup(int rows, bool mirrored) {
    init_record(type_case_kind::chemin);
    hauteur = rows;
    case_gagnee = 0;
    sprite_index = sprite_id(rows == 4 ? "spr_chemin_long" : "spr_chemin_court");
    image_index = 0;
    image_xscale = mirrored ? -1 : 1;
}

void chemin::update() { case_tenue::update(); }

void chemin::on_timer(int t) {
    // Chalk rubs off along the path while it is held.
    if (t != rub_timer || touche != 1) return;
    eng::rt().world.create<trace_frottement>(touch_x(), touch_y());
    // Rearming here keeps the marks coming; the chain ends at the first firing that finds touche
    // other than 1.
    timer[rub_timer] = 10;
}

bool chemin::guide_hold(double& hx, double& hy, double dy, bool) const {
    const double by = y + dy;  // where the box will be when the hold looks at it
    const double ty = hy + 30;
    // With 4 rows and y at 1000 the won line is 600, so at dy 0 the finger lifts once ty is under
    // 576.
    if (ty < won_line() + dy - hold_margin) return false;  // past the line: lift to win
    double cx;
    if (course_centre(x, by, ty, cx)) hx = cx;
    return true;
}

bool chemin::course_centre(double px, double py, double ty, double& out_x) const {
    const auto& s = eng::rt().sprites.get(sprite_index);
    const int iy = static_cast<int>(std::floor(ty - py + s.origin_y));
    if (iy < 0 || iy >= s.height) return false;
    const int frame = static_cast<int>(image_index);
    int left = -1, right = -1;
    for (int ix = 0; ix < s.width; ++ix)
        if (s.opaque(frame, ix, iy)) {
            if (left < 0) left = ix;
            right = ix;
        }
    if (left < 0) return false;
    const double mid = (left + right) / 2.0;
    // A mirrored path has scale -1, so a middle 10 pixels right of the origin lands 10 left of px.
    out_x = px + image_xscale * (mid - s.origin_x);
    return true;
}

void chemin::render() {
    eng::rt().draw.sprite(sprite_index, validee ? 1 : 0, x, y, image_xscale, 1, 0, image_blend, image_alpha);
    fx_frottement();
}

}  // namespace marelle
