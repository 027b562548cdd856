#include "engine/key_nav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/fingers.h"
#include "engine/keys.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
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

// Where an entity's image lies: its sprite's box, or its touch area.
struct box {
    double x1, y1, x2, y2;
};
box bounds(const entity& e) {
    const int m = e.mask_index >= 0 ? e.mask_index : e.sprite_index;
    if (m < 0) return {e.x - e.area_w / 2, e.y - e.area_h / 2, e.x + e.area_w / 2, e.y + e.area_h / 2};
    const auto& s = rt().sprites.get(m);
    const double xs = std::fabs(e.image_xscale), ys = std::fabs(e.image_yscale);
    const double x1 = e.x - s.origin_x * xs, y1 = e.y - s.origin_y * ys;
    return {x1, y1, x1 + s.width * xs, y1 + s.height * ys};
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
    focus_ = pressed_ = 0;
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
        if (const std::vector<entity*> list = order(w); shown_ && !list.empty()) {
            focus_ = list.front()->id;
            if (map_->focus_moved) map_->focus_moved(*list.front());
        }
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

void key_nav::step(world& w, const keys& k, const fingers& f) {
    // A touch or the mouse hides the ring.
    for (int i = 0; i < fingers::count; ++i)
        if (f[i].down && !f.key_of_finger(i)) shown_ = false;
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
        // The first key shows the ring, on the control focused before or the first.
        shown_ = true;
        if (at == list.end()) {
            focus_ = list.front()->id;
            if (map_->focus_moved) map_->focus_moved(*list.front());
        }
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

void key_nav::draw(world& w, renderer& r) const {
    if (!shown_) return;
    entity* e = const_cast<key_nav*>(this)->focused(w);
    if (!e) return;
    const box b = bounds(*e);
    // A chalk ring: two strokes a little apart, thicker on the long sides.
    const double pad = 10, t = 5;
    const rgb chalk = 0xFFF4C8;
    for (int pass = 0; pass < 2; ++pass) {
        const double o = pad + pass * 6, a = pass == 0 ? 0.95 : 0.45;
        const double x1 = b.x1 - o, y1 = b.y1 - o, x2 = b.x2 + o, y2 = b.y2 + o;
        r.rect(x1, y1, x2, y1 + t, chalk, a);
        r.rect(x1, y2 - t, x2, y2, chalk, a);
        r.rect(x1, y1 + t, x1 + t, y2 - t, chalk, a);
        r.rect(x2 - t, y1 + t, x2, y2 - t, chalk, a);
    }
}

}  // namespace eng
