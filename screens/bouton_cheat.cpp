/*
 * Lets a press set the unlocked chapter directly in the shared state. Each change is followed by
 * hold_open_levels, which works out the level textures to hold from that value and so must run
 * after it. The hidden control needs a quick series of presses, timed in updates; the development
 * ones act on a single press.
 */
#include "screens/bouton_cheat.h"

#include "effects/ecran_flash.h"
#include "engine/runtime.h"
#include "game/config.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "screens/challenge_1.h"
#include "screens/gamine_crayonne.h"

namespace marelle {

// These controls draw nothing: they answer presses in a square around them.
static void invisible_control(eng::entity& e) {
    e.depth = depth::controls;
    e.area_w = e.area_h = 90;
}

void bouton_cheat::create() {
    invisible_control(*this);
    frames = presses = 0;
}

void bouton_cheat::on_press() {
    auto& r = eng::rt();
    if (frames < 20) {
        // After a slow press has set presses to 0, the next two, each under 20 updates after the
        // last, bring it to 2.
        if (++presses >= 2) {
            eg().challenge_level_unlock = 11;
            hold_open_levels();
            r.world.create<ecran_flash>(0, 0);
            r.audio.play("snd_victoire");
            presses = 0;
        }
    } else {
        presses = 0;
    }
    frames = 0;
}

void bouton_test::create() { invisible_control(*this); }
void bouton_test::on_press() {
    eg().challenge_level_unlock += 1;
    hold_open_levels();
    eng::rt().world.create<gamine_crayonne>(0, 0);
}

void bouton_test_2::create() { invisible_control(*this); }
void bouton_test_2::on_press() {
    eg().challenge_level_unlock = 1;
    hold_open_levels();
}

void place_dev_controls(double x, double y) {
    if (!game_config().dev) return;
    auto& w = eng::rt().world;
    w.create<bouton_test>(x, y);
    w.create<bouton_test_2>(x + 100, y);
}

}  // namespace marelle
