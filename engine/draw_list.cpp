/*
 * Records one step's drawing as a list of operations, each tied to the entity that drew it, and
 * replays it on the real backend as often as asked. begin_frame first turns the drawers of the
 * step just kept into the table before_, sorted for the search in show(), then empties the lists
 * for the new step. show() compares both sets of positions and shifts the operations as it sends
 * them, leaving the list itself unchanged.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace eng {

void draw_list::begin_frame(const view& v) {
    before_.clear();
    for (const auto& d : drawers_) before_.push_back({d.id, d.x, d.y});
    std::sort(before_.begin(), before_.end());
    has_before_ = !ops_.empty() || !drawers_.empty();
    view_before_ = view_;
    view_ = v;
    ops_.clear();
    drawers_.clear();
}

int draw_list::drawer_now() {
    const entity* e = world_.drawing();
    if (!e) return -1;
    // Consecutive draws by one entity share an entry, which holds where it stood at the first of
    // them.
    if (drawers_.empty() || drawers_.back().id != e->id) drawers_.push_back({e->id, e->x, e->y});
    return int(drawers_.size()) - 1;
}

void draw_list::draw_quad(const quad& q) { ops_.push_back({op_kind::quad, blend::normal, drawer_now(), q}); }

void draw_list::fill_rect(double x1, double y1, double x2, double y2, rgb colour, double alpha) {
    quad q;
    q.x = x1;
    q.y = y1;
    q.ox = x2;
    q.oy = y2;
    q.colour = colour;
    q.alpha = alpha;
    ops_.push_back({op_kind::rect, blend::normal, drawer_now(), q});
}

void draw_list::set_blend(blend b) { ops_.push_back({op_kind::blend, b, -1, {}}); }

void draw_list::show(double at) {
    if (out_) show(*out_, at);
}

void draw_list::show(draw_backend& out, double at) {
    at = std::clamp(at, 0.0, 1.0);
    const double back = at - 1;
    // The view's scroll since the step before; the shake is not slid.
    double view_dy = view_.top - view_before_.top;
    if (!has_before_ || std::abs(view_dy) >= jump) view_dy = 0;
    for (auto& d : drawers_) {
        d.dx = d.dy = 0;
        auto it = std::lower_bound(before_.begin(), before_.end(), stood{d.id, 0, 0});
        // Not drawn in the step before, so there is nowhere to slide from: it shows where it
        // stands.
        if (it == before_.end() || it->id != d.id) continue;
        const double mx = d.x - it->x, my = d.y - it->y;
        if (std::abs(mx) >= jump || std::abs(my) >= jump) continue;
        d.dx = back * mx;
        // At 0.5, back is -0.5. If the view scrolled 4, an entity that stayed put is drawn -0.5 *
        // (0 - 4) = 2 lower, while one that moved 4 with the view gets 0.
        d.dy = back * (my - view_dy);
    }
    out.begin_frame(view_);
    for (const op& o : ops_) {
        if (o.kind == op_kind::blend) {
            out.set_blend(o.b);
            continue;
        }
        const double dx = o.drawer >= 0 ? drawers_[std::size_t(o.drawer)].dx : 0;
        const double dy = o.drawer >= 0 ? drawers_[std::size_t(o.drawer)].dy : 0;
        if (o.kind == op_kind::rect) {
            out.fill_rect(o.q.x + dx, o.q.y + dy, o.q.ox + dx, o.q.oy + dy, o.q.colour, o.q.alpha);
        } else if (dx == 0 && dy == 0) {
            out.draw_quad(o.q);
        } else {
            quad q = o.q;
            q.x += dx;
            q.y += dy;
            out.draw_quad(q);
        }
    }
    out.end_frame();
}

bool draw_list::save_png(const std::string& path) {
    if (!out_) return false;
    // Replayed unshifted first, because the backend saves the last frame it finished.
    show(*out_, 1);
    return out_->save_png(path);
}

}  // namespace eng
