// Image ids by name for the game's own code.
#pragma once
#include "engine/sprites.h"

namespace marelle {

// The image id of a name that stays where it is with the same text for as
// long as the program runs (the code's own literals).
int sprite_id(const char* name);
// The same through a kept reference, for what is drawn every frame.
int sprite_id(eng::sprite_ref& ref);

}  // namespace marelle
