// The entities of the current screen, in creation order, and the stages of a
// frame that walk them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/entity.h"

namespace eng {

struct view;
class fingers;

class world {
public:
    // Room for a busy screen is made once here, not while its first frame
    // creates it.
    world();
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // Constructs, appends and runs the kind's creation at once.
    template <class T>
    T* create(double x, double y) {
        static_assert(std::is_base_of_v<entity, T>, "a world holds entities");
        auto up = std::make_unique<T>();
        T* e = up.get();
        e->x = x;
        e->y = y;
        e->id = ++next_id_;
        e->order_ = e->id;
        const auto& kinds = chain_of<T>();
        e->class_ = kinds.ids[0];
        e->kinds_ = kinds.ids.data();
        e->kind_count_ = static_cast<std::uint8_t>(kinds.ids.size());
        list_.push_back(std::move(up));
        enlist(e);
        e->hooks_ = hooks_of<T>();
        for (std::size_t h = 0; h < hook_count; ++h)
            if (e->hooks_ & (1u << h)) hooked_[h].push_back(e);
        e->create();
        return e;
    }

    void destroy(entity* e) {
        if (e) e->alive_ = false;
    }

    // Live, unfrozen entities of kind T or of a kind descending from it, in
    // creation order; entities created during the walk are not visited. Each
    // kind keeps its own list of members, so a walk visits only its kind.
    template <class T, class F>
    void each(F&& f) {
        kind_list& k = members<T>();
        const std::size_t n = k.members.size();
        for (std::size_t i = 0; i < n; ++i) {
            entity* e = k.members[i];
            if (e->alive_ && !e->frozen_) f(*static_cast<T*>(e));
        }
    }
    template <class T>
    T* first() {
        for (entity* e : members<T>().members)
            if (e->alive_ && !e->frozen_) return static_cast<T*>(e);
        return nullptr;
    }
    template <class T>
    int count() {
        int n = 0;
        for (entity* e : members<T>().members) n += e->alive_ && !e->frozen_;
        return n;
    }
    // Freezing hides and stops an entity; these reach frozen ones too.
    template <class T>
    void freeze() {
        for (entity* e : members<T>().members)
            if (e->alive_) e->frozen_ = true;
    }
    template <class T>
    void activate() {
        for (entity* e : members<T>().members)
            if (e->alive_) e->frozen_ = false;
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
    // A press and a release made by other means than finger 0 (a key on a
    // focused control): the release on e (if any), then everywhere.
    void release_on(entity* e);
    // Each live, unfrozen entity with a release hook of its own that a
    // release at (x, y) would call, in creation order.
    template <class F>
    void each_release_target(double x, double y, F&& f) {
        for (entity* e : hooked_[release])
            if (e->alive_ && !e->frozen_ && e->hit(x, y)) f(*e);
    }
    void run_updates();
    void run_motion();
    void run_late_updates();
    void run_leave_screen(const view& v);
    void run_renders();
    // The entity whose drawing this is: the one whose render runs (nullptr
    // outside the renders), or another it draws for (the run driver draws
    // the light specks, each where that speck stands).
    const entity* drawing() const { return drawing_; }
    void draw_for(const entity* e) { drawing_ = e; }
    void sweep();
    // Discards every entity (a screen change).
    void clear();

private:
    // The hooks a stage calls, each with the list of the entities whose class
    // has its own (the others' are empty, so their stage has nothing to do).
    enum hook : std::size_t { early, upd, late, press, release, release_anywhere, leave_screen, hook_count };
    template <class T>
    static constexpr unsigned hooks_of() {
        // &T::hook names entity's own when no class between entity and T
        // declares one.
        using plain = void (entity::*)();
        unsigned h = 0;
        h |= std::is_same_v<decltype(&T::early_update), plain> ? 0u : 1u << early;
        h |= std::is_same_v<decltype(&T::update), plain> ? 0u : 1u << upd;
        h |= std::is_same_v<decltype(&T::late_update), plain> ? 0u : 1u << late;
        h |= std::is_same_v<decltype(&T::on_press), plain> ? 0u : 1u << press;
        h |= std::is_same_v<decltype(&T::on_release), plain> ? 0u : 1u << release;
        h |= std::is_same_v<decltype(&T::on_release_anywhere), plain> ? 0u : 1u << release_anywhere;
        h |= std::is_same_v<decltype(&T::on_leave_screen), plain> ? 0u : 1u << leave_screen;
        return h;
    }
    // By hook: the entities with their own, frozen and dead ones too until
    // the sweep, in creation order.
    std::vector<entity*> hooked_[hook_count];

    // The entities of one kind, descendants included, frozen ones too, in
    // creation order; built the first time the kind is asked for.
    struct kind_list {
        std::vector<entity*> members;
    };

    // Each kind (and each concrete class, itself a kind) gets a number the
    // first time it is named.
    static int next_kind_id();
    template <class T>
    static int kind_id() {
        static const int id = next_kind_id();
        return id;
    }
    // How many kinds a class is of: itself and each class up to entity, as
    // the classes' lineage lines say.
    template <class T>
    static constexpr std::size_t depth_of() {
        static_assert(std::is_same_v<typename T::lineage::self, T>,
                      "every class of entity says what it descends from in a public line: "
                      "using lineage = eng::descends<the_class, its_base>;");
        if constexpr (std::is_same_v<T, entity>) {
            return 1;
        } else {
            using base = typename T::lineage::base;
            static_assert(std::is_base_of_v<base, T> && !std::is_same_v<base, T>,
                          "a lineage names a class the entity's class descends from");
            return 1 + depth_of<base>();
        }
    }
    template <class T>
    static void name_kinds(int* out) {
        *out = kind_id<T>();
        if constexpr (!std::is_same_v<T, entity>) name_kinds<typename T::lineage::base>(out + 1);
    }
    // The numbers of the kinds a class is of, its own first; made once per
    // class in the process.
    template <class T>
    struct kind_chain {
        std::array<int, depth_of<T>()> ids;
    };
    template <class T>
    static const kind_chain<T>& chain_of() {
        static const kind_chain<T> chain = [] {
            kind_chain<T> c{};
            name_kinds<T>(c.ids.data());
            return c;
        }();
        return chain;
    }
    static bool is_of(const entity* e, int k) {
        for (std::uint8_t i = 0; i < e->kind_count_; ++i)
            if (e->kinds_[i] == k) return true;
        return false;
    }

    template <class T>
    kind_list& members() {
        static_assert(std::is_base_of_v<entity, T>, "kinds are entities");
        static_assert(depth_of<T>() > 0);
        const auto k = static_cast<std::size_t>(kind_id<T>());
        if (k < kinds_.size() && kinds_[k]) return *kinds_[k];
        return build_kind(static_cast<int>(k));
    }
    kind_list& build_kind(int k);
    // Adds a new entity to the lists of the kinds it is of.
    void enlist(entity* e);

    std::vector<std::unique_ptr<entity>> list_;
    std::vector<std::unique_ptr<kind_list>> kinds_;  // by kind number; empty until asked for
    std::uint64_t next_id_ = 0;
    // The drawing order and what it was sorted from.
    struct drawn_entry {
        double depth;
        std::uint64_t order;  // unique: an entity's place in creation order
        entity* e;
    };
    // The placed entities in drawing order; the rest is room for reorder()
    // and sweep().
    std::vector<entity*> render_order_, merged_;
    std::vector<drawn_entry> fresh_;
    std::vector<std::uint8_t> dead_kinds_;
    const entity* drawing_ = nullptr;
    void reorder();
};

}  // namespace eng
