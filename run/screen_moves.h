// Leaving the run with the chalk-stroke fade.
#pragma once
#include "effects/transition.h"

namespace marelle {

// Covers the screen with the chalk-stroke fade, then goes to the screen of this number.
inline void leave_with_fade(int screen) { fade_to(screen); }

}  // namespace marelle
