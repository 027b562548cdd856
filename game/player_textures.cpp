#include "game/player_textures.h"

#include <string>

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/words.h"

namespace marelle {

void hold_player_textures() {
    auto& plan = eng::rt().textures;
    plan.set_tag("language", std::string(word(eg().langue)));
    plan.set_tag("mode", std::string(word(eg().mode)));
    // A level's run draws its own boxes and scenery: about half of what all levels do.
    plan.set_tag("level", std::to_string(eg().lvl));
}

}  // namespace marelle
