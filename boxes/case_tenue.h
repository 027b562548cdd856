// A box that is held and slid along instead of tapped: the common ground of
// the path boxes and the long and sideways boxes, and the hold procedure they
// all run, each with its own shape, lines and rules.
#pragma once
#include "boxes/case.h"

namespace marelle {

class case_tenue : public case_ {
public:
    using lineage = eng::descends<case_tenue, case_>;
    // The rub of chalk under the holding finger (chemin's on_timer).
    enum timer_slot : int { rub_timer = 1 };
    // How far past a won line a guided finger lets go, to be safe.
    static constexpr double hold_margin = 24;

    void update() override;
    void describe(eng::json_writer& w) const override;
    // Taken: the brake's sound, the footprint turned along the path, the rub;
    // lost when the finger is already far above the box.
    void touched(box_touch& t) override;
    double miss_line() const override { return 1450; }
    bool held_kind() const override { return true; }

    int hauteur = 1;
    int case_gagnee = 0;
    int test_clic = 0;

    // The holding finger's point on the ground: its position moved 30 down.
    double touch_x() const;
    double touch_y() const;

protected:
    // The kinds answer for the holding finger's position (fx, fy); its touch
    // point is (fx, fy + 30).
    // Step 0: true when the box was taken too far from its origin cell.
    virtual bool taken_too_far(double /*fx*/) const { return false; }
    virtual bool on_shape(double tx, double ty) const = 0;
    // Step 2: the won flag's line; never crossed by a kind without a flag.
    virtual bool beyond_flag_line(double fx, double fy) const = 0;
    // Step 3: the line that decides a release.
    virtual bool beyond_release_line(double fx, double fy) const = 0;
    // A release short of the line with the flag set waits for the shape to
    // pass the last touch point instead of losing.
    virtual bool pending_allowed() const = 0;
    virtual bool footprint_on_won_release() const { return true; }

    // The glow under the holding finger while held.
    void fx_frottement() const;

private:
    void lose(erreur_kind e);
    void win_steps(double tx, double ty);

    // Where the holding finger was at the last update, for a frame in which
    // its number is lifted and taken again by a new touch.
    double seen_x_ = 0, seen_y_ = 0;
    bool seen_ = false;
};

}  // namespace marelle
