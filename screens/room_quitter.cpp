#include "screens/room_quitter.h"

#include "screens/screen_table.h"
#include "screens/transition.h"

namespace marelle {

eng::screen_def ecran_room_quitter() {
    return {ecran::room_quitter, "room_quitter", nullptr, [] {
                adapt_ecran();
                fade_in();
            }};
}

}  // namespace marelle
