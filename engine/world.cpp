#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/fingers.h"
#include "engine/runtime.h"
#include "engine/view.h"

namespace eng {

world::world() {
    constexpr std::size_t entities = 1024, kinds = 256;
    list_.reserve(entities);
    for (auto& l : hooked_) l.reserve(entities / 2);
    render_order_.reserve(entities);
    merged_.reserve(entities);
    fresh_.reserve(kinds);
    kinds_.reserve(kinds);
    dead_kinds_.reserve(kinds);
    entity::make_room(entities * 256);
}

int world::next_kind_id() {
    static int next = 0;
    return next++;
}

world::kind_list& world::build_kind(int k) {
    const auto kk = static_cast<std::size_t>(k);
    if (kinds_.size() <= kk) kinds_.resize(kk + 1);
    kinds_[kk] = std::make_unique<kind_list>();
    kind_list& l = *kinds_[kk];
    l.members.reserve(64);
    for (auto& up : list_)
        if (up->alive_ && is_of(up.get(), k)) l.members.push_back(up.get());
    return l;
}

void world::enlist(entity* e) {
    // The entity's own class is a kind too; the other kinds it is of have a
    // list only if somebody has walked them already.
    const auto own = static_cast<std::size_t>(e->class_);
    if (own >= kinds_.size() || !kinds_[own]) build_kind(e->class_);
    for (std::uint8_t i = 0; i < e->kind_count_; ++i) {
        const auto k = static_cast<std::size_t>(e->kinds_[i]);
        if (k >= kinds_.size() || !kinds_[k]) continue;
        auto& m = kinds_[k]->members;
        if (k != own || m.empty() || m.back() != e) m.push_back(e);
    }
}

entity* world::find(std::uint64_t id) {
    // Ids rise in creation order, which the list keeps.
    auto it = std::lower_bound(list_.begin(), list_.end(), id,
                               [](const std::unique_ptr<entity>& up, std::uint64_t v) { return up->id < v; });
    if (it == list_.end() || (*it)->id != id) return nullptr;
    return (*it)->alive_ ? it->get() : nullptr;
}

void world::run_early_updates() {
    const auto& l = hooked_[early];
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = l[i];
        if (e->alive_ && !e->frozen_) e->early_update();
    }
}

void world::run_timers() {
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = list_[i].get();
        if (!e->alive_ || e->frozen_ || !e->timer.armed_) continue;
        auto& tm = e->timer;
        auto& v = tm.v_;
        bool fired = false;
        unsigned running = 0;
        // Only the timers somebody reached, in order; the marks are read as the
        // walk goes, for a hook may set a later timer that counts this frame.
        for (int t = 0; t < frame_timers::count; ++t) {
            const unsigned ahead = static_cast<unsigned>(tm.armed_) >> t;
            if (!ahead) break;
            if (!(ahead & 1u)) continue;
            if (v[static_cast<std::size_t>(t)] > 0 && --v[static_cast<std::size_t>(t)] == 0) {
                e->on_timer(t);
                fired = true;
                // A hook may destroy or freeze its entity: its other timers wait.
                if (!e->alive_ || e->frozen_) break;
            }
            if (v[static_cast<std::size_t>(t)] > 0) running |= 1u << t;
        }
        // A hook may have set, stopped or put off any of them.
        if (fired) {
            running = 0;
            for (std::size_t t = 0; t < v.size(); ++t)
                if (v[t] > 0) running |= 1u << t;
        }
        tm.armed_ = static_cast<std::uint16_t>(running);
    }
}

void world::run_input(const fingers& f) {
    const finger_state& p = f[0];
    if (!p.down && !p.up) return;
    // Entities created by one of these walks take part in none of them; only
    // a class with its own hook is hit-tested for it.
    const std::size_t n_press = hooked_[press].size(), n_release = hooked_[release].size(),
                      n_anywhere = hooked_[release_anywhere].size();
    auto walk = [&](hook h, std::size_t n, auto&& fn) {
        const auto& l = hooked_[h];
        for (std::size_t i = 0; i < n; ++i) {
            entity* e = l[i];
            if (e->alive_ && !e->frozen_) fn(*e);
        }
    };
    if (p.down)
        walk(press, n_press, [&](entity& e) {
            if (e.hit(p.x, p.y)) e.on_press();
        });
    if (p.up) {
        walk(release, n_release, [&](entity& e) {
            if (e.hit(p.x, p.y)) e.on_release();
        });
        walk(release_anywhere, n_anywhere, [&](entity& e) { e.on_release_anywhere(); });
    }
}

void world::release_on(entity* e) {
    if (e && e->alive_ && !e->frozen_) e->on_release();
    const auto& l = hooked_[release_anywhere];
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i)
        if (l[i]->alive_ && !l[i]->frozen_) l[i]->on_release_anywhere();
}

void world::run_updates() {
    // Entities created during this stage run their update in it too.
    const auto& l = hooked_[upd];
    for (std::size_t i = 0; i < l.size(); ++i) {
        entity* e = l[i];
        if (e->alive_ && !e->frozen_) e->update();
    }
}

namespace {

// The bits of a double, so that a direction set again to the value it had
// (NaN included) is the same turn. std::bit_cast is missing from the web
// build's C++ library.
std::uint64_t bits_of(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

void world::run_motion() {
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = list_[i].get();
        if (!e->alive_ || e->frozen_) continue;
        if (e->speed != 0) {
            // The turn is worked out again only when the direction changed.
            if (bits_of(e->direction) != bits_of(e->motion_direction_)) {
                double a = e->direction * M_PI / 180.0;
                e->motion_direction_ = e->direction;
                e->motion_cos_ = std::cos(a);
                e->motion_sin_ = std::sin(a);
            }
            e->x += e->speed * e->motion_cos_;
            e->y -= e->speed * e->motion_sin_;
        }
        if (e->image_speed != 0 && e->sprite_index >= 0) {
            int frames = rt().sprites.get(e->sprite_index).frames;
            e->image_index = std::fmod(e->image_index + e->image_speed, frames);
            if (e->image_index < 0) e->image_index += frames;
        }
    }
}

void world::run_late_updates() {
    const auto& l = hooked_[late];
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = l[i];
        if (e->alive_ && !e->frozen_) e->late_update();
    }
}

void world::run_leave_screen(const view& v) {
    // Where an entity stands matters only to a class that hears of leaving.
    auto& sprites = rt().sprites;
    const auto& l = hooked_[leave_screen];
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = l[i];
        if (!e->alive_ || e->frozen_ || e->sprite_index < 0) continue;
        // The image's reach around its position, whatever its turn; kept
        // while the image and its scale stay.
        if (e->reach_sprite_ != e->sprite_index || e->reach_xscale_ != e->image_xscale ||
            e->reach_yscale_ != e->image_yscale) {
            const sprite& s = sprites.get(e->sprite_index);
            e->reach_ = std::hypot(std::max(s.origin_x, s.width - s.origin_x) * std::fabs(e->image_xscale),
                                   std::max(s.origin_y, s.height - s.origin_y) * std::fabs(e->image_yscale));
            e->reach_sprite_ = e->sprite_index;
            e->reach_xscale_ = e->image_xscale;
            e->reach_yscale_ = e->image_yscale;
        }
        const double r = e->reach_;
        bool outside = e->x + r < 0 || e->x - r > v.width || e->y + r < v.top || e->y - r > v.top + v.height;
        // Only a move from inside to outside counts; a thing created beyond
        // the edges has not left anything.
        const std::uint8_t now = outside ? 2 : 1;
        if (now == 2 && e->screen_state_ == 1) {
            e->screen_state_ = 2;
            e->on_leave_screen();
        }
        e->screen_state_ = now;
    }
}

void world::run_renders() {
    // An entity has its place in the drawing order while it is drawn, at the
    // depth it had when placed; the order is mended only when one to draw has
    // no place or another depth, or one placed is no longer drawn.
    for (auto& up : list_) {
        const entity* e = up.get();
        const bool drawn = e->alive_ && !e->frozen_ && e->visible;
        if (drawn != e->placed_ || (drawn && e->depth != e->placed_depth_)) {
            reorder();
            break;
        }
    }
    for (entity* e : render_order_)
        if (e->alive_) {
            drawing_ = e;
            e->render();
        }
    drawing_ = nullptr;
}

void world::reorder() {
    // Larger depth first; ties in creation order. A strict total order, so
    // the last order with the entities that left or changed depth taken out,
    // merged with the new and changed ones sorted on their own, is exactly
    // what sorting them all would give.
    std::size_t kept = 0;
    for (entity* e : render_order_) {
        if (e->alive_ && !e->frozen_ && e->visible && e->depth == e->placed_depth_)
            render_order_[kept++] = e;
        else
            e->placed_ = false;
    }
    render_order_.resize(kept);
    fresh_.clear();
    for (auto& up : list_) {
        entity* e = up.get();
        if (!e->placed_ && e->alive_ && !e->frozen_ && e->visible) fresh_.push_back({e->depth, e->order_, e});
    }
    std::sort(fresh_.begin(), fresh_.end(), [](const drawn_entry& a, const drawn_entry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    merged_.clear();
    std::size_t i = 0;
    for (const auto& f : fresh_) {
        while (i < kept && (render_order_[i]->depth != f.depth ? render_order_[i]->depth > f.depth
                                                                : render_order_[i]->order_ < f.order))
            merged_.push_back(render_order_[i++]);
        merged_.push_back(f.e);
        f.e->placed_ = true;
        f.e->placed_depth_ = f.depth;
    }
    merged_.insert(merged_.end(), render_order_.begin() + static_cast<std::ptrdiff_t>(i), render_order_.end());
    render_order_.swap(merged_);
}

void world::sweep() {
    // Only the lists the dead belonged to are gone through.
    unsigned hooks = 0;
    bool any_dead = false, placed = false;
    for (auto& up : list_) {
        const entity* e = up.get();
        if (e->alive_) continue;
        if (!any_dead) {
            any_dead = true;
            dead_kinds_.assign(kinds_.size(), 0);
        }
        hooks |= e->hooks_;
        placed |= e->placed_;
        for (std::uint8_t i = 0; i < e->kind_count_; ++i) {
            const auto k = static_cast<std::size_t>(e->kinds_[i]);
            if (k < kinds_.size() && kinds_[k]) dead_kinds_[k] = 1;
        }
    }
    if (!any_dead) return;
    auto dead = [](const entity* e) { return !e->alive_; };
    for (std::size_t h = 0; h < hook_count; ++h)
        if (hooks & (1u << h)) hooked_[h].erase(std::remove_if(hooked_[h].begin(), hooked_[h].end(), dead), hooked_[h].end());
    if (placed) render_order_.erase(std::remove_if(render_order_.begin(), render_order_.end(), dead), render_order_.end());
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        if (dead_kinds_[k]) {
            auto& m = kinds_[k]->members;
            m.erase(std::remove_if(m.begin(), m.end(), dead), m.end());
        }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const auto& up) { return !up->alive_; }),
                list_.end());
}

void world::clear() {
    render_order_.clear();
    for (auto& k : kinds_)
        if (k) k->members.clear();
    for (auto& l : hooked_) l.clear();
    list_.clear();
}

}  // namespace eng
