// The controls that stand over a running track (pause, home): a finger whose
// touch point lies on one of them presses the control, never the track.
#pragma once
#include "game/bouton.h"

namespace marelle {

class bouton_run : public bouton {
public:
    using lineage = eng::descends<bouton_run, bouton>;
};

}  // namespace marelle
