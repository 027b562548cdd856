#include "screens/init_langue.h"

#include "screens/screen_table.h"
#include "screens/transition.h"

namespace marelle {

eng::screen_def ecran_init_langue() {
    return {ecran::init_langue, "init_langue", nullptr, [] { adapt_ecran(); }};
}

}  // namespace marelle
