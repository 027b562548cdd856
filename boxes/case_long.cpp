#include "boxes/case_long.h"

#include <cmath>

#include "engine/runtime.h"
#include "game/track.h"

namespace marelle {

void case_long::setup(int cells, slide_dir d, type_case_kind t) {
    init_record(t);
    auto& r = eng::rt().random;
    hauteur = cells;
    dir = d;
    case_gagnee = 0;
    test_clic = 0;
    image_alpha = r.range(0.8, 1.0);
    mirror = r.choose({-1.0, 1.0});
    // The collision image: the near piece for the vertical kinds (their
    // shape tests use the rectangle of their cells), the whole strip of
    // cells for the sideways kinds, turned with the box.
    if (sideways()) {
        const char* masks[] = {"spr_masque_lateral_2", "spr_masque_lateral_3", "spr_masque_lateral_4"};
        sprite_index = sprite_id("spr_demi_case");
        mask_index = sprite_id(masks[cells - 2]);
        image_angle = d == slide_dir::right ? -90 : 90;
    } else {
        sprite_index = sprite_id("spr_demi_case");
        image_angle = d == slide_dir::down ? 180 : 0;
    }
}

void case_2::create() {
    setup(2, slide_dir::up, type_case_kind::chemin);
    auto& r = eng::rt().random;
    image_validee1 = 3 + r.irandom(2);
    image_validee2 = 3 + r.irandom(2);
}

double case_long::cell_x(int k) const {
    switch (dir) {
        case slide_dir::right: return x + 160.0 * k;
        case slide_dir::left: return x - 160.0 * k;
        default: return x;
    }
}

double case_long::cell_y(int k) const {
    switch (dir) {
        case slide_dir::up: return y - 160.0 * k;
        case slide_dir::down: return y + 160.0 * k;
        default: return y;
    }
}

bool case_long::in_cells_rect(double tx, double ty) const {
    double x1 = std::min(cell_x(0), cell_x(hauteur - 1)) - 80, x2 = std::max(cell_x(0), cell_x(hauteur - 1)) + 80;
    double y1 = std::min(cell_y(0), cell_y(hauteur - 1)) - 80, y2 = std::max(cell_y(0), cell_y(hauteur - 1)) + 80;
    return tx >= x1 && tx < x2 && ty >= y1 && ty < y2;
}

bool case_long::touch_hit(double px, double py) const {
    return sideways() ? hit(px, py) : in_cells_rect(px, py);
}

bool case_long::taken_too_far(double fx) const {
    const double reach = hauteur == 2 ? 100 : 90;
    if (dir == slide_dir::right) return fx > x + reach;
    if (dir == slide_dir::left) return fx < x - reach;
    return false;
}

bool case_long::on_shape(double tx, double ty) const { return sideways() ? hit(tx, ty) : in_cells_rect(tx, ty); }

// How far along its slide the finger must be: the near edge of the last cell;
// the two-cell boxes ask 20 units less (case_2's release excepted).
static double line_offset(int cells) { return cells == 2 ? 60 : 160.0 * (cells - 1.5); }

bool case_long::beyond_flag_line(double fx, double fy) const {
    switch (dir) {
        case slide_dir::up:
            if (hauteur == 4) return false;
            // The two-row box looks at the finger itself, 30 above its touch
            // point, so its flag comes before its release line.
            if (hauteur == 2) return fy < y - 80;
            return fy + 30 < y - line_offset(hauteur);
        default: return beyond_release_line(fx, fy);
    }
}

bool case_long::beyond_release_line(double fx, double fy) const {
    const double ty = fy + 30;
    switch (dir) {
        case slide_dir::up: return ty < y - (hauteur == 2 ? 80 : line_offset(hauteur));
        case slide_dir::down: return ty > y + 60;
        case slide_dir::right: return fx > x + line_offset(hauteur);
        case slide_dir::left: return fx < x - line_offset(hauteur);
    }
    return false;
}

bool case_long::pending_allowed() const {
    return (dir == slide_dir::up && hauteur == 2) || dir == slide_dir::down;
}

void case_long::render() {
    auto& d = eng::rt().draw;
    static eng::sprite_ref demi_ref("spr_demi_case"), plain_ref("spr_case");
    const int demi = sprite_id(demi_ref);
    const int plain = sprite_id(plain_ref);
    const double a = image_alpha;
    const eng::rgb c = eng::c_white;
    auto piece = [&](int k) { return k == 0 ? 0 : k == hauteur - 1 ? 2 : 1; };
    if (validee == 0) {
        // Only the two-row kinds, up and down, show their mirror unwon.
        double xs = (hauteur == 2 && !sideways()) ? mirror : 1;
        for (int k = 0; k < hauteur; ++k) d.sprite(demi, piece(k), cell_x(k), cell_y(k), xs, 1, image_angle, c, a);
    } else if (dir == slide_dir::up && hauteur == 2) {
        d.sprite(plain, image_validee1, cell_x(0), cell_y(0), mirror, 1, 0, c, a);
        d.sprite(plain, image_validee2, cell_x(1), cell_y(1), mirror, 1, 0, c, a);
    } else if (sideways() && hauteur == 4) {
        const int frames[] = {3, 4, 5, 3};
        for (int k = 0; k < 4; ++k) d.sprite(plain, frames[k], cell_x(k), cell_y(k), 1, 1, image_angle, c, a);
    } else {
        // Won, the two-cell kinds and the three-row box show their mirror.
        bool mirrored = hauteur == 2 || (dir == slide_dir::up && hauteur == 3);
        double xs = mirrored ? mirror : 1;
        double angle = (sideways() && hauteur == 2) ? 0 : image_angle;
        for (int k = 0; k < hauteur; ++k) d.sprite(plain, 5, cell_x(k), cell_y(k), xs, 1, angle, c, a);
    }
    fx_frottement();
}

bool case_long::guide_hold(double& hx, double& hy, double dy, bool on_to_the_end) const {
    const double by = y + dy;  // where the box will be when the hold looks at it
    const double ty = hy + 30;
    const double reach = hauteur == 2 ? 60 : 160.0 * (hauteur - 1.5);
    switch (dir) {
        case slide_dir::up: {
            const double line = hauteur == 2 ? 80 : reach;
            if (ty < by - line - hold_margin) return false;
            break;
        }
        case slide_dir::down:
            // Slide the finger down faster than the track, into the lower cell.
            if (ty > by + 60 + hold_margin && !on_to_the_end) return false;
            hy += dy + 12;
            break;
        case slide_dir::right:
        case slide_dir::left: {
            const double sign = dir == slide_dir::right ? 1 : -1;
            if (sign * (hx - x) > reach + hold_margin && !on_to_the_end) return false;
            hx += sign * 24;
            hy = by - 30;  // follow the box down
            break;
        }
    }
    return true;
}

void case_retour_2::touched(box_touch& t) {
    timer[rub_timer] = 5;
    if (t.finger_y > y + 100)
        if (track* tr = current_track()) tr->lose(doigt);
}

}  // namespace marelle
