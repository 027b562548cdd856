#include "engine/key_nav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/fingers.h"
#include "engine/keys.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/view.h"
#include "engine/world.h"

namespace eng {

namespace {

bool there(const entity& e) { return e.alive() && !e.frozen() && e.visible && e.takes_focus(); }

bool is_kind(const entity& e, const std::vector<std::string>& kinds) {
    for (const auto& k : kinds)
        if (k == e.kind()) return true;
    return false;
}

// The first entity of the first of these kinds that is there.
entity* first_of(world& w, const std::vector<std::string>& kinds) {
    for (const auto& k : kinds) {
        entity* found = nullptr;
        w.all([&](const entity& e) {
            if (!found && there(e) && k == e.kind()) found = const_cast<entity*>(&e);
        });
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

void key_nav::set_map(const key_map* m) {
    map_ = m;
    take_key = nullptr;
    // A new screen starts with the ring hidden: else the ring of the map's
    // Enter would let a run's Space (a lane key) press its pause control.
    shown_ = false;
    layer_ = nullptr;
    under_.clear();
    focus_ = pressed_ = touched_ = 0;
    pressed_key_ = 0;
}

const key_map::layer* key_nav::layer_now(world& w) const {
    if (!map_) return nullptr;
    for (const auto& l : map_->layers) {
        if (l.window.empty()) return &l;
        bool open = false;
        w.all([&](const entity& e) { open = open || (!e.frozen() && l.window == e.kind()); });
        if (open) return &l;
    }
    return nullptr;
}

void key_nav::follow_layer(world& w) {
    const key_map::layer* now = layer_now(w);
    if (now == layer_) return;
    const auto back = std::find_if(under_.begin(), under_.end(), [&](const under& u) { return u.layer == now; });
    if (back != under_.end()) {
        focus_ = back->focus;
        under_.erase(back, under_.end());
    } else {
        if (layer_) under_.push_back({layer_, focus_});
        layer_ = now;
        focus_ = 0;
        // The ring, while it shows, goes over to the new window; else the
        // next key shows it there.
        if (const std::vector<entity*> list = order(w); shown_ && !list.empty()) focus_first(list);
    }
    layer_ = now;
}

std::vector<entity*> key_nav::order(world& w) const {
    std::vector<entity*> out;
    const key_map::layer* l = layer_now(w);
    if (!l) return out;
    w.all([&](const entity& e) {
        if (there(e) && is_kind(e, l->controls)) out.push_back(const_cast<entity*>(&e));
    });
    // Reading order: rows of 40 units top to bottom, left to right in a row.
    std::stable_sort(out.begin(), out.end(), [](const entity* a, const entity* b) {
        const double ra = std::floor(a->y / 40), rb = std::floor(b->y / 40);
        return ra != rb ? ra < rb : a->x < b->x;
    });
    return out;
}

entity* key_nav::focused(world& w) const {
    if (!focus_) return nullptr;
    entity* e = w.find(focus_);
    return e && there(*e) ? e : nullptr;
}

void key_nav::focus_first(const std::vector<entity*>& list) {
    entity* e = map_->first_focus ? map_->first_focus(list) : nullptr;
    if (!e) e = list.front();
    focus_ = e->id;
    if (map_->focus_moved) map_->focus_moved(*e);
}

void key_nav::press(world& w, entity& e) {
    (void)w;
    pressed_ = e.id;
    e.on_press();
}

void key_nav::release(world& w) {
    entity* e = pressed_ ? w.find(pressed_) : nullptr;
    pressed_ = 0;
    pressed_key_ = 0;
    w.release_on(e);
    follow_layer(w);
}

std::uint64_t key_nav::control_at(world& w, double x, double y) {
    if (!map_) return 0;
    // Most touches (a run's boxes) land on no control: only the entities a
    // release calls are looked at, and the open window only when one is hit.
    bool any = false;
    w.each_release_target(x, y, [&](const entity& e) { any = any || there(e); });
    if (!any) return 0;
    follow_layer(w);
    const key_map::layer* l = layer_;
    if (!l) return 0;
    std::uint64_t on = 0;
    w.each_release_target(x, y, [&](const entity& e) {
        if (!on && there(e) && is_kind(e, l->controls)) on = e.id;
    });
    return on;
}

void key_nav::step(world& w, const keys& k, const fingers& f) {
    // A touch or the mouse hides the ring.
    for (int i = 0; i < fingers::count; ++i)
        if (f[i].down && !f.made_by_key(i)) shown_ = false;
    // A control the mouse or a finger presses and releases (finger 0 presses
    // controls) takes the focus, as a click does: the ring stays hidden, the
    // next key shows it there, and a window the control opens gives the focus
    // back to it when it closes, as one opened by a key does. A finger that
    // leaves its control (a drag of the level map) gives the focus to none.
    if (!f.made_by_key(0)) {
        if (f[0].down) touched_ = control_at(w, f[0].x, f[0].y);
        if (f[0].up) {
            if (touched_ && control_at(w, f[0].x, f[0].y) == touched_) focus_ = touched_;
            touched_ = 0;
        }
    }
    if (pressed_key_ && !k.held(pressed_key_)) release(w);
    if (!k.any_pressed()) return;
    // A window opened or closed by a finger since the last key.
    follow_layer(w);
    if (take_key) {
        int code = 1;
        while (code < key::max_code && !k.pressed(code)) ++code;
        auto taker = std::move(take_key);
        take_key = nullptr;
        taker(code);
        return;
    }
    if (global_key)
        for (int code : {int(key::m)})
            if (k.pressed(code)) global_key(code);
    const key_map::layer* l = layer_now(w);
    if (!l) return;

    if (k.pressed(key::escape)) {
        if (entity* e = first_of(w, l->escape)) {
            e->on_press();
            w.release_on(e);
            follow_layer(w);
        } else if (map_->escape_else) {
            map_->escape_else();
        }
        return;
    }
    for (const auto& [code, kinds] : l->shortcuts)
        if (k.pressed(code))
            if (entity* e = first_of(w, kinds)) {
                e->on_press();
                w.release_on(e);
                follow_layer(w);
                return;
            }

    const bool back = k.pressed(key::up) || k.pressed(key::left) ||
                      (k.pressed(key::tab) && (k.held(225) || k.held(229)));
    const bool forth = !back && (k.pressed(key::down) || k.pressed(key::right) || k.pressed(key::tab));
    const bool act_space = k.pressed(key::space) && (!map_->space_only_with_ring || shown_);
    const bool act = k.pressed(key::enter) || act_space;
    if (!back && !forth && !act) return;
    const std::vector<entity*> list = order(w);
    if (list.empty()) return;
    entity* now = focused(w);
    auto at = std::find(list.begin(), list.end(), now);
    if (!shown_ || at == list.end()) {
        // The first key shows the ring, on the control focused before or the
        // one the screen starts it on.
        shown_ = true;
        if (at == list.end()) focus_first(list);
        if (!act || at == list.end()) return;
    }
    if (act) {
        if (entity* e = focused(w)) {
            press(w, *e);
            pressed_key_ = k.pressed(key::enter) ? int(key::enter) : int(key::space);
            // Down and up within a frame: released at once.
            if (!k.held(pressed_key_)) release(w);
        }
        return;
    }
    const auto i = static_cast<std::ptrdiff_t>(at - list.begin());
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    entity* next = list[static_cast<std::size_t>(((back ? i - 1 : i + 1) % n + n) % n)];
    focus_ = next->id;
    if (map_->focus_moved) map_->focus_moved(*next);
}

// The ring, from its outer edge in: a dark rim, a faint chalk stroke, a dark
// line, the bold chalk stroke, a dark rim. The chalk reads on the dark
// grounds, the rim on the light windows; together they part from any ground.
namespace ring {
constexpr double width = 15, reach = 18;  // reach: from the control's box out
constexpr rgb chalk = 0xFFF4C8, rim = 0x1E2230;
struct stroke {
    double inset, thickness;
    rgb colour;
    double alpha;
};
constexpr stroke strokes[] = {{0, width, rim, 0.85}, {2, 5, chalk, 0.55}, {8, 5, chalk, 0.95}};
}  // namespace ring

key_nav::frame key_nav::ring_frame(const entity& e, const view& v) {
    const entity::extent b = e.focus_box();
    // Each side reaches out as far as the view lets it: at an edge of the
    // view the ring closes in on the control, over it if it must.
    const double vx1 = v.x, vy1 = v.top, vx2 = v.x + v.width, vy2 = v.top + v.height;
    frame f{std::max(b.x1 - ring::reach, vx1), std::max(b.y1 - ring::reach, vy1),
            std::min(b.x2 + ring::reach, vx2), std::min(b.y2 + ring::reach, vy2)};
    // Never thinner inside than the ring itself.
    const double least = 2 * ring::width + 2;
    if (f.x2 - f.x1 < least) {
        const double cx = std::clamp((b.x1 + b.x2) / 2, vx1 + least / 2, vx2 - least / 2);
        f.x1 = cx - least / 2;
        f.x2 = cx + least / 2;
    }
    if (f.y2 - f.y1 < least) {
        const double cy = std::clamp((b.y1 + b.y2) / 2, vy1 + least / 2, vy2 - least / 2);
        f.y1 = cy - least / 2;
        f.y2 = cy + least / 2;
    }
    return f;
}

void key_nav::draw(world& w, renderer& r) const {
    if (!shown_) return;
    entity* e = const_cast<key_nav*>(this)->focused(w);
    if (!e) return;
    const frame f = ring_frame(*e, rt().view);
    for (const auto& s : ring::strokes) {
        const double x1 = f.x1 + s.inset, y1 = f.y1 + s.inset, x2 = f.x2 - s.inset, y2 = f.y2 - s.inset;
        const double t = s.thickness;
        r.rect(x1, y1, x2, y1 + t, s.colour, s.alpha);
        r.rect(x1, y2 - t, x2, y2, s.colour, s.alpha);
        r.rect(x1, y1 + t, x1 + t, y2 - t, s.colour, s.alpha);
        r.rect(x2 - t, y1 + t, x2, y2 - t, s.colour, s.alpha);
    }
}

}  // namespace eng
