#include "screens/game.h"

#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "run/lane_keys.h"
#include "run/moteur.h"
#include "screens/screen_table.h"

namespace marelle {

eng::screen_def ecran_game() {
    eng::screen_def def{ecran::game, "game", [] { eng::rt().world.create<moteur>(0, 0); },
                        [] {
                            adapt_ecran();
                            // A restarted run springs in with its own fly-in instead.
                            if (eg().premiere_partie == 0) fade_in();
                        }};
    // The run's keys: P and Escape pause, the windows' controls take the focus.
    def.keys = &run_key_map();
    return def;
}

}  // namespace marelle
