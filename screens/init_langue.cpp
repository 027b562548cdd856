#include "screens/init_langue.h"

#include "effects/transition.h"
#include "engine/runtime.h"
#include "screens/dev_controls.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"
#include "screens/screen_table.h"

namespace marelle {

eng::screen_def ecran_init_langue() {
    return {ecran::init_langue, "init_langue",
            [] {
                auto& r = eng::rt();
                r.world.create<decor_menu>(0, 0)->doodles = false;
                poser_drapeaux(384, r.view.top + r.view.height / 2, 1.1);
                poser_ecran([] {
                    const auto& v = eng::rt().view;
                    each_placed<drapeau>([&](drapeau& d) { d.y = v.top + v.height / 2; });
                });
                add_dev_controls();
            },
            [] { adapt_ecran(); }};
}

}  // namespace marelle
