// The game's icon for a phone's home screen (the web page's manifest).
#pragma once
#include "canvas.h"

namespace ag {

// Square, size x size pixels, opaque, its drawing inside the middle 80% so
// that a round or squircle mask leaves it whole.
Image app_icon(int size);

}  // namespace ag
