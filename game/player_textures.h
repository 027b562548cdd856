// Which textures the player's choices need held.
#pragma once

namespace marelle {

// The textures held from now on are those the player's language, kind of
// run and level draw (the Chinese font only in Chinese, a child's run its
// own few images, a level's run its own scenery); call after any changes.
void hold_player_textures();

}  // namespace marelle
