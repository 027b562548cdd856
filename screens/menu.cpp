#include "screens/menu.h"

#include "engine/runtime.h"
#include "screens/screen_table.h"
#include "screens/transition.h"

namespace marelle {

eng::screen_def ecran_menu() {
    return {ecran::menu, "menu", nullptr, [] {
                auto& r = eng::rt();
                adapt_ecran();
                fade_in();
                r.audio.stop("cour_recre");
                r.audio.stop("musique");
                r.audio.gain("musique", 0.9);
                r.audio.loop("musique");
            }};
}

}  // namespace marelle
