/*
 * Puts a faint screenshot button 40 units in from the view's top left corner in a development
 * start; its release first traces the request, then asks the runtime for the picture.
 */
#include "screens/dev_controls.h"

#include "engine/runtime.h"
#include "game/config.h"
#include "game/depths.h"

namespace marelle {

void bouton_screen::create() {
    depth = depth::menu_controls - 1;
    sprite_index = eng::rt().sprites.find("spr_bouton_icone");
    image_xscale = image_yscale = 0.4;
    image_alpha = 0.6;
}

void bouton_screen::on_release() {
    auto& r = eng::rt();
    r.trace.emit("screenshot", {{"path", "demo.png"}});
    r.request_screenshot("demo.png");
}

void add_dev_controls() {
    if (!game_config().dev) return;
    eng::rt().world.create<bouton_screen>(40, eng::rt().view.top + 40);
}

}  // namespace marelle
