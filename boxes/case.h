// The base kind of every box, which is also the plain box: the box record
// that the driver, the touch scan and validation work on.
#pragma once
#include "engine/entity.h"
#include "game/sprite_id.h"
#include "game/words.h"

namespace marelle {

class trace;

// A touch of a box that validation counted, told to the box, and what the
// box asks back of validation.
struct box_touch {
    double x = 0, y = 0;  // the touch point (the finger 30 above it)
    double finger_y = 0;
    int frames_since_sound = 0;  // since validation last sounded a step
    int row_boxes = 0;           // the boxes of the box's row
    trace* footprint = nullptr;  // the footprint laid under the touch
    bool challenge = false;      // a challenge run: stars can be won
    double stars = 0;            // the level's stars so far

    int stars_won = 0;   // the level's stars rise to this (0: no change)
    bool won = false;    // the run is won
    bool again = false;  // the step is to be touched again
};

class case_ : public eng::entity {
public:
    using lineage = eng::descends<case_, eng::entity>;
    const char* kind() const override { return "case"; }
    void create() override;
    void update() override;
    void describe(eng::json_writer& w) const override;

    // The shape the touch scan tests at a touch point.
    virtual bool touch_hit(double px, double py) const { return hit(px, py); }
    // What a counted touch does: its sound, its look, what it asks. A plain
    // box is validated, with a step's sound for its row's width.
    virtual void touched(box_touch& t);
    // The points beyond the step's one that completing a step with it scores.
    virtual int extra_points() const { return 0; }
    // Lost when it passes this line unvalidated (infinity: never missed).
    virtual double miss_line() const { return 1200; }
    // Laid to be touched, counted in its row (all but the candy).
    virtual bool to_touch() const { return true; }
    // Held and slid along rather than tapped (case_tenue).
    virtual bool held_kind() const { return false; }
    // Tapped several times for its step (case_x2).
    virtual bool multi_tap() const { return false; }
    // How a player's finger holding it at (hx, hy) moves in the coming
    // frame, the track moving by dy, to win it; false: the finger lifts (past
    // the box's winning line by a safe margin), and (hx, hy) stay. With
    // on_to_the_end (a key still held) a sliding finger keeps its course past
    // the line until it leaves the box, which ends the hold as the touch
    // rules say.
    virtual bool guide_hold(double& /*hx*/, double& /*hy*/, double /*dy*/, bool /*on_to_the_end*/ = false) const {
        return true;
    }

    int ligne = 0;
    type_case_kind type_case = type_case_kind::case_;
    int validee = 0;
    int touche = 0;
    int doigt = 0;
    int n_clic = 0;

protected:
    // The row number of the box being laid: the driver's row counter.
    static int current_ligne();
    // What every box starts with.
    void init_record(type_case_kind t);
};

}  // namespace marelle
