/*
 * Defines the start-up screen in two steps: one places the logo picture and the loader, the other
 * sets up the ads, the screen's fit, the progress and the transition colours.
 */
#include "screens/ini.h"

#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/config.h"
#include "levels/progress.h"
#include "screens/logo_depart.h"
#include "screens/oload.h"
#include "screens/screen_table.h"

namespace marelle {

eng::screen_def ecran_ini() {
    return {ecran::ini, "ini",
            [] {
                eng::rt().world.create<logo_depart>(0, 0);
                eng::rt().world.create<oLoad>(0, 0);
            },
            [] {
                auto& r = eng::rt();
                // Double taps stay two taps: the runtime turns none into a secondary click.
                const double w = r.services.ad_slot_width();
                // Centres the slot across the display: 1080 wide with a slot of 320 puts its left
                // edge at 380.
                r.services.ad_enable_slot(0, r.services.display_width() / 2 - w / 2, 0);
                r.services.ad_init(game_config().interstitial_unit);
                r.services.ad_load_interstitial();
                adapt_ecran();
                ini_save();
                ini_couleur_transition();
            }};
}

}  // namespace marelle
