// What the girl says in the start window before a first run: one text for
// each level (some levels share one), and one for the endless child track.
#pragma once

#include "game/texts.h"

namespace marelle {

struct start_text {
    const char* francais;
    const char* anglais;
    const char* chinois;
    // The words for a visit told of the keys, where these speak of a finger
    // or a touch; count_: the same words serve keys and fingers.
    text_id with_keys = text_id::count_;
};

// The words of a challenge level, 1 to 29; any other number reads as level 1.
const start_text& text_start_niveau(int level);
const start_text& text_start_child();

}  // namespace marelle
