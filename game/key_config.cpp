/*
 * Keeps the process's single, changeable set of lane keys, built on first use.
 */
#include "game/key_config.h"

namespace marelle {

key_config& keys_config() {
    static key_config config;
    return config;
}

}  // namespace marelle
