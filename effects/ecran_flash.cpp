/*
 * Fades in render, so its length counts drawn frames.
 */
#include "effects/ecran_flash.h"

#include "engine/runtime.h"
#include "game/depths.h"

namespace marelle {

void ecran_flash::create() {
    depth = depth::transition + 1;
    alpha = 1.2;
}

void ecran_flash::render() {
    auto& r = eng::rt();
    r.draw.rect(0, r.view.top, r.view.width, r.view.top + r.view.height, eng::c_white, alpha > 1 ? 1 : alpha);
    alpha -= 0.05;
    // The tolerance absorbs rounding from the repeated subtraction, which could cost an extra
    // render.
    if (alpha <= 1e-9) destroy();
}

}  // namespace marelle
