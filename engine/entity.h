// The base of every thing in the world: position, image, depth, motion, twelve
// frame timers and the hooks a kind overrides. A kind descends from another
// with plain inheritance and so uses that kind's hooks where it has none.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/colour.h"
#include "engine/json.h"
#include "engine/sprites.h"

// A sanitised build leaves entity memory to the heap, which checks it.
#if defined(__SANITIZE_ADDRESS__)
#define MARELLE_ENTITY_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARELLE_ENTITY_POOL 0
#endif
#endif
#ifndef MARELLE_ENTITY_POOL
#define MARELLE_ENTITY_POOL 1
#endif

namespace eng {

class world;
class entity;

// What a class of entity descends from, for the world's kind lists. Every
// class says it in a public line of its own,
//     using lineage = eng::descends<the_class, its_base>;
// and the world files an entity under its kinds from that chain, known when
// the program is built, instead of asking the type system (a class without
// the line does not compile).
template <class Self, class Base>
struct descends {
    using self = Self;
    using base = Base;
};

// An entity's frame timers (0 or less: stopped). Whatever reaches a timer to
// change it marks that one as possibly running, so the world's timer stage
// skips the entities, and the timers, that nobody set.
class frame_timers {
public:
    static constexpr int count = 12;
    int& operator[](std::size_t i) {
        armed_ |= static_cast<std::uint16_t>(1u << i);
        return v_[i];
    }
    int operator[](std::size_t i) const { return v_[i]; }
    const int* begin() const { return v_.data(); }
    const int* end() const { return v_.data() + count; }

private:
    friend class world;
    std::array<int, count> v_{};
    std::uint16_t armed_ = 0;  // one bit a timer; every running one has its bit
};

class entity {
public:
    using lineage = descends<entity, void>;
    static constexpr int timer_count = frame_timers::count;

    virtual ~entity() = default;
    // Entities come and go by the dozen in a frame: the memory of one is kept
    // for the next of about its size instead of going back to the heap (on
    // the game's thread; a sanitised build uses the heap as it is).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static constexpr bool keeps_memory = MARELLE_ENTITY_POOL != 0;
    // Takes memory for the entities of busy screens ahead, once in the
    // process (nothing in a sanitised build).
    static void make_room(std::size_t bytes);
    virtual const char* kind() const { return "entity"; }

    // Hooks, empty by default; render draws the entity's own image.
    virtual void create() {}
    virtual void early_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void render() { draw_self(); }
    virtual void on_timer(int) {}
    virtual void on_press() {}
    virtual void on_release() {}
    virtual void on_release_anywhere() {}
    virtual void on_leave_screen() {}
    // Extra fields for the interactive state line.
    virtual void describe(json_writer&) const {}

    bool alive() const { return alive_; }
    bool frozen() const { return frozen_; }
    void destroy();

    // Whether the keyboard's focus may rest on it (a closed level's button
    // may not), when its screen's key map names its kind.
    virtual bool takes_focus() const { return true; }
    // What the keyboard's focus ring goes around, in playfield units: by
    // default the opaque part of the frame it shows (not the image's clear
    // margins), else its touch area. A control that draws more than its
    // image (a label under an icon, pieces of its own) says what it draws.
    struct extent {
        double x1, y1, x2, y2;
        extent joined(const extent& o) const;
    };
    virtual extent focus_box() const;
    // Where the opaque part of a frame of this sprite lands, drawn with its
    // top-left corner at (left, top) at these scales (negative: mirrored);
    // without known opaque bounds, the whole frame.
    static extent opaque_part(const sprite& s, double frame, double left, double top, double xscale, double yscale);

    // Draws the entity's sprite as it stands.
    void draw_self() const;
    // The point against the entity's collision shape as it stands.
    bool hit(double px, double py, bool force_bbox = false) const;
    placement place() const { return {x, y, image_xscale, image_yscale, image_angle, image_index}; }

    // The fields, in the order of the memory lines they lie on. An entity's
    // memory starts on a line (see operator new). The first holds, after the
    // virtual table's pointer, what every stage of a frame reads of every
    // entity: the timers and their mark, the flags. The second where it stands
    // and how it moves, the third how it is drawn. A frame that comes to the
    // entities with the caches cold (after the display's wait) fetches two
    // lines of an entity not drawn, three of one drawn and four of one moving,
    // instead of five or more.
    frame_timers timer;  // its mark ends the 56 bytes after the table's pointer

private:
    friend class world;
    bool alive_ = true;
    bool frozen_ = false;

public:
    bool visible = true;

private:
    // Whether the entity has its place in the drawing order, and at what depth.
    bool placed_ = false;

public:
    int sprite_index = -1;
    rgb image_blend = c_white;
    double speed = 0, image_speed = 0;
    double x = 0, y = 0;
    double depth = 0;

private:
    double placed_depth_ = 0;

public:
    std::uint64_t id = 0;

    double image_index = 0;
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
    double image_alpha = 1;
    double direction = 0;  // of the runtime motion, degrees counter-clockwise

private:
    // The turn of the runtime motion, and the direction it was made for.
    double motion_direction_ = 0, motion_cos_ = 1, motion_sin_ = 0;
    std::uint64_t order_ = 0;
    // The world's numbers of the kinds the class is of: its own, its base's,
    // and so on up to entity's.
    const int* kinds_ = nullptr;
    int class_ = -1;  // the world's number for the entity's own class
    std::uint8_t kind_count_ = 0;
    std::uint8_t screen_state_ = 0;  // 0 not seen yet, 1 inside the view, 2 outside
    std::uint8_t hooks_ = 0;         // the world's hooks the class has, one bit each

public:
    int mask_index = -1;  // collision image; -1: the sprite's own
    // With neither image, a rectangle of this size centred on the position.
    double area_w = 0, area_h = 0;

private:
    // The image's reach for the leave-screen test, and what it was made from.
    int reach_sprite_ = -1;
    double reach_xscale_ = 0, reach_yscale_ = 0, reach_ = 0;
};

}  // namespace eng
