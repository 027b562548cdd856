// The track being played, as the folders below run/ see it: the boxes and the
// effects ask it where its centre lies, how far it moved and whether it stands
// still, and tell it what happened to them. The run driver (run/moteur.h) is
// the one kind of track; its run state (run/run_state.h) owns the phases.
#pragma once
#include "engine/entity.h"

namespace marelle {

class track : public eng::entity {
public:
    using lineage = eng::descends<track, eng::entity>;
    // Where the track's centre line lies.
    virtual double centre() const = 0;
    // How far the track moved down in this frame.
    virtual double descent() const = 0;
    // The number of the row being laid.
    virtual int row_laid() const = 0;
    // Paused: the track and what lies on it stand still. (Before the start it
    // is not paused but moves by 0.)
    virtual bool paused() const = 0;

    // The cloud was laid: no row is fed after it.
    virtual void last_row_laid() = 0;
    // The start box was released at (x, y): the run starts.
    virtual void start(double x, double y) = 0;
    // The run is lost: code 0 to 4 a finger that lost its box, 5 the rows not
    // touched together, 6 a box missed.
    virtual void lose(int code) = 0;
};

// The track of the current screen, if any.
track* current_track();
// What the effects ask, with no track standing still nowhere and moving by 0.
bool track_paused();
double track_descent();

}  // namespace marelle
