#include "screens/screen_table.h"

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/config.h"
#include "levels/progress.h"
#include "run/bouton_pause.h"
#include "run/moteur.h"
#include "screens/oload.h"

namespace marelle {

void adapt_ecran() {
    auto& v = eng::rt().view;
    v.adapt(v.display_w, v.display_h);
}

void ini_couleur_transition() {
    auto& r = eng::rt();
    for (auto& c : eg().couleur) c = eng::make_hsv(180 + r.random.irandom(30), 100, 250);
}

void register_screens() {
    auto& s = eng::rt().screens;
    s.add({0, "ini",
           [] { eng::rt().world.create<oLoad>(0, 0); },
           [] {
               auto& r = eng::rt();
               const double w = r.services.ad_slot_width();
               r.services.ad_enable_slot(0, r.services.display_width() / 2 - w / 2, 0);
               r.services.ad_init(game_config().interstitial_unit);
               r.services.ad_load_interstitial();
               adapt_ecran();
               ini_save();
               ini_couleur_transition();
           }});
    s.add({1, "init_langue", nullptr, [] { adapt_ecran(); }});
    s.add({2, "menu", nullptr, [] { adapt_ecran(); }});
    s.add({3, "challenge_1", nullptr, [] {
               adapt_ecran();
               eg().premiere_partie = 0;
           }});
    s.add({4, "game",
           [] {
               auto& w = eng::rt().world;
               w.create<moteur>(0, 0);
               w.create<bouton_pause>(eng::rt().view.width - 70, 70);
               // The start box hid the pause control before it existed.
               if (eg().start == 0) w.freeze<bouton_pause>();
           },
           [] { adapt_ecran(); }});
    s.add({5, "room_quitter", nullptr, [] { adapt_ecran(); }});
    s.add({6, "room_end", nullptr, [] { adapt_ecran(); }});
    s.add({-1, "room_int", nullptr, nullptr});
}

}  // namespace marelle
