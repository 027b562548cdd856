// The row letters that lay a box: the one table a new box kind joins. The row
// decoder (moteur::affect_case) lays a row's letters in this order, lane by
// lane, the star rows ('P', 'Q') between the letters laid before them and
// those laid after.
#pragma once
#include <span>

#include "boxes/case.h"

namespace marelle {

struct box_letter {
    char letter;
    case_* (*lay)(double x, double y);
    bool after_star_rows = false;
};

std::span<const box_letter> box_letters();

}  // namespace marelle
