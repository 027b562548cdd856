// The slide routine of a held box: now and then a pebble, always a sparkle.
#pragma once

namespace marelle {

void fx_cailloux(double tx, double ty);

}  // namespace marelle
