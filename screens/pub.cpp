/*
 * Passes interstitial requests to the ad service and changes screens on a press or a frame count.
 */
#include "screens/pub.h"

#include "engine/runtime.h"
#include "game/config.h"
#include "game/depths.h"

namespace marelle {

void charge_pub_int::create() {
    auto& r = eng::rt();
    if (!r.services.runs_on_android()) return;
    r.services.ad_init(game_config().interstitial_unit);
    r.services.ad_load_interstitial();
}

void show_pub_int::create() {
    changeroom = 15;
    eng::rt().services.ad_show_interstitial();
}

void show_pub_int::update() {
    // Testing for exactly 0 makes the change happen once, on the 15th update, even if the count
    // runs on below zero.
    if (--changeroom == 0) eng::rt().screens.go_to("menu");
}

void bouton_int::create() {
    depth = depth::controls;
    area_w = area_h = 90;
}

void bouton_int::on_press() { eng::rt().screens.go_to("room_int"); }

}  // namespace marelle
