/*
 * Holds the single settings object, built on first call, shared by reference.
 */
#include "game/config.h"

namespace marelle {

config& game_config() {
    static config c;
    return c;
}

}  // namespace marelle
