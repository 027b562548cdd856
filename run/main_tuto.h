// The tutorial hands of levels 3 and 17: while the run waits for its start,
// a hand taps the multi-tap box of the second row over and over, twice per
// cycle on level 3 (main_tuto_1), three times on level 17 (main_tuto_2).
#pragma once
#include "engine/entity.h"

namespace marelle {

class main_tuto : public eng::entity {
public:
    using lineage = eng::descends<main_tuto, eng::entity>;
    static constexpr double scale = 0.6, vitesse = 5;
    // The tap mark falls this far from the hand's position: on the box.
    static constexpr double tap_dx = -30, tap_dy = -130;

    void create() override;
    void update() override;
    void on_timer(int t) override;

protected:
    // The frames after creation at which the hand goes down; it comes back up
    // five frames after each, leaving a tap mark, and rests after the last.
    virtual int taps() const = 0;
    virtual int cycle() const = 0;

private:
    // The timer slots: 0 .. 2·taps−1 the hand's moves, alternately down and
    // up; then the rest; then the start of the next cycle.
    int move_timer(int i) const { return i; }
    int rest_timer() const { return 2 * taps(); }
    int cycle_timer() const { return 2 * taps() + 1; }
    void set_cycle();
};

class main_tuto_1 : public main_tuto {
public:
    using lineage = eng::descends<main_tuto_1, main_tuto>;
    const char* kind() const override { return "main_tuto_1"; }

protected:
    int taps() const override { return 2; }
    int cycle() const override { return 130; }
};

class main_tuto_2 : public main_tuto {
public:
    using lineage = eng::descends<main_tuto_2, main_tuto>;
    const char* kind() const override { return "main_tuto_2"; }

protected:
    int taps() const override { return 3; }
    int cycle() const override { return 140; }
};

// Where the hand's finger met the box: a small burst that fades in ten frames.
class impact_main : public eng::entity {
public:
    using lineage = eng::descends<impact_main, eng::entity>;
    enum timer_slot : int { end_timer = 0 };  // it goes
    const char* kind() const override { return "impact_main"; }
    void create() override;
    void update() override;
    void on_timer(int t) override;
};

}  // namespace marelle
