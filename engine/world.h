// The entities of the current screen, in creation order, and the stages of a
// frame that walk them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/entity.h"

namespace eng {

struct view;
class fingers;

class world {
public:
    // Constructs, appends and runs the kind's creation at once.
    template <class T>
    T* create(double x, double y) {
        auto up = std::make_unique<T>();
        T* e = up.get();
        e->x = x;
        e->y = y;
        e->id = ++next_id_;
        e->order_ = e->id;
        list_.push_back(std::move(up));
        e->create();
        return e;
    }

    void destroy(entity* e) {
        if (e) e->alive_ = false;
    }

    // Live, unfrozen entities of kind T or of a kind descending from it, in
    // creation order; entities created during the walk are not visited.
    template <class T, class F>
    void each(F&& f) {
        const std::size_t n = list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            entity* e = list_[i].get();
            if (!e->alive_ || e->frozen_) continue;
            if (T* t = dynamic_cast<T*>(e)) f(*t);
        }
    }
    template <class T>
    T* first() {
        for (auto& up : list_)
            if (up->alive_ && !up->frozen_)
                if (T* t = dynamic_cast<T*>(up.get())) return t;
        return nullptr;
    }
    template <class T>
    int count() {
        int n = 0;
        each<T>([&](T&) { ++n; });
        return n;
    }
    // Freezing hides and stops an entity; these reach frozen ones too.
    template <class T>
    void freeze() {
        for (auto& up : list_)
            if (up->alive_ && dynamic_cast<T*>(up.get())) up->frozen_ = true;
    }
    template <class T>
    void activate() {
        for (auto& up : list_)
            if (up->alive_ && dynamic_cast<T*>(up.get())) up->frozen_ = false;
    }
    template <class T>
    void destroy_all() {
        each<T>([&](T& e) { e.alive_ = false; });
    }

    entity* find(std::uint64_t id);
    std::size_t size() const { return list_.size(); }
    // Every live entity, frozen ones included, in creation order.
    template <class F>
    void all(F&& f) const {
        for (auto& up : list_)
            if (up->alive_) f(*up);
    }

    // The stages of one frame, in the frame's order.
    void run_early_updates();
    void run_timers();
    void run_input(const fingers& f);
    void run_updates();
    void run_motion();
    void run_late_updates();
    void run_leave_screen(const view& v);
    void run_renders();
    void sweep();
    // Discards every entity (a screen change).
    void clear();

private:
    std::vector<std::unique_ptr<entity>> list_;
    std::uint64_t next_id_ = 0;
    std::vector<entity*> render_order_;
};

}  // namespace eng
