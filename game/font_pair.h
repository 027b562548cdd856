// The game's two text fonts, found once rather than by name every frame: the
// chalk one, and the Chinese one for texts in Chinese.
#pragma once
#include "game/words.h"

namespace marelle {

struct font_pair {
    int craie = -1, chinoise = -1;
    void find();
    int for_langue(langue_kind l) const { return l == langue_kind::chinois ? chinoise : craie; }
};

}  // namespace marelle
