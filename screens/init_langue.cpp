/*
 * Builds the first-launch language screen: a plain menu background, the three flags halfway down
 * the view, and a key map that lets the keyboard reach them.
 */
#include "screens/init_langue.h"

#include "engine/key_nav.h"
#include "effects/transition.h"
#include "engine/runtime.h"
#include "screens/dev_controls.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"
#include "screens/screen_table.h"

namespace marelle {

// The first launch by keyboard: the three flags.
static const eng::key_map langue_keys{{
    {"", {"drapeau_francais", "drapeau_anglais", "drapeau_chinois"}, {}, {}},
}};

eng::screen_def ecran_init_langue() {
    eng::screen_def def = {ecran::init_langue, "init_langue",
            [] {
                auto& r = eng::rt();
                r.world.create<decor_menu>(0, 0)->doodles = false;
                poser_drapeaux(384, r.view.top + r.view.height / 2, 1.1);
                // Reads the view again when called, so the flags return to mid-height: top 0 and
                // height 1024 give 512.
                poser_ecran([] {
                    const auto& v = eng::rt().view;
                    each_placed<drapeau>([&](drapeau& d) { d.y = v.top + v.height / 2; });
                });
                add_dev_controls();
            },
            [] { adapt_ecran(); }};
    // Only the address is kept, which is why the map is static.
    def.keys = &langue_keys;
    return def;
}

}  // namespace marelle
