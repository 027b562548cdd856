#include "run/screen_moves.h"

#include "engine/runtime.h"

namespace marelle {

void leave_with_fade(int screen) {
    // Until the chalk-stroke transition exists the move is made at once.
    eng::rt().screens.go_to(screen);
}

}  // namespace marelle
