/*
 * Looks the track up in the world at each call, so no pointer outlives its screen.
 */
#include "game/track.h"

#include "engine/runtime.h"

namespace marelle {

track* current_track() { return eng::rt().world.first<track>(); }

bool track_paused() {
    const track* t = current_track();
    return t && t->paused();
}

// Without a track the answer is 0, so callers need no null test.
double track_descent() {
    const track* t = current_track();
    return t ? t->descent() : 0;
}

}  // namespace marelle
