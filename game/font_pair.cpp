/*
 * Looks both text fonts up by name and keeps the results.
 */
#include "game/font_pair.h"

#include "engine/runtime.h"

namespace marelle {

void font_pair::find() {
    auto& f = eng::rt().fonts;
    craie = f.find("font_craie");
    chinoise = f.find("font_chinoise");
}

}  // namespace marelle
