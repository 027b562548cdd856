#include "screens/room_end.h"

#include "engine/key_nav.h"
#include <cmath>

#include "effects/confettis.h"
#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "screens/dev_controls.h"
#include "screens/menu_kinds.h"
#include "screens/quit_end_kinds.h"
#include "screens/screen_table.h"

namespace marelle {

namespace {
constexpr double bubble_scale = 1.45;
}

void bulle_end::create() {
    auto& r = eng::rt();
    depth = depth::girl - 1;
    sprite_index = r.sprites.find("spr_bulle");
    image_xscale = image_yscale = bubble_scale;
    // The half turn brings the tail to the top; the text is drawn separately and stays upright.
    image_angle = 180;
    fonts_.find();
    langue = eg().langue;
}

void bulle_end::render() {
    draw_self();
    // The wrapping width is divided by the scale so that lines stay 560 wide on screen: 1120 for
    // Chinese, about 1273 otherwise.
    const double s = langue == langue_kind::chinois ? 0.5 : 0.44;
    // The tail is up now, so the text sits a little below the middle.
    eng::rt().draw.text(fonts_.for_langue(langue), marelle::text(text, langue), x, y + 16, s, s, 0, colour, 1, -1,
                        560 / s);
}

void bulle_end::on_leave_screen() { eng::rt().audio.stop_all(); }

void bulle_end::describe(eng::json_writer& w) const { w.field("text", marelle::text(text, langue)); }

void fille_end::create() {
    depth = depth::girl;
    sprite_index = eng::rt().sprites.find("spr_fille_bravo");
    image_xscale = image_yscale = 1.2;
    spr_face_ = eng::rt().sprites.find("spr_expressions_fille");
}

void fille_end::update() { ++frames_; }

void fille_end::render() {
    // Both arms up, she hops for joy: a jump every 40 frames, squashed a little
    // as she lands. Only the drawing moves; her place stays where it is.
    const double t = std::fmod(frames_, 40.0) / 40.0;
    const double hop = 38 * std::sin(t * M_PI);
    const double squash = t < 0.12 ? 1 - 0.08 * std::sin(t / 0.12 * M_PI) : 1;
    auto& d = eng::rt().draw;
    const double sx = image_xscale * (2 - squash), sy = image_yscale * squash;
    // Her feet stay on the ground while she squashes: the origin is her middle, 150 above them.
    const double dy = -hop + 150 * image_yscale * (1 - squash);
    d.sprite(sprite_index, 0, x, y + dy, sx, sy, image_angle, eng::c_white, image_alpha);
    // Her body carries no face of its own: laughing, the whole track is done.
    if (spr_face_ >= 0) d.sprite(spr_face_, 4, x, y + dy, sx, sy, image_angle, eng::c_white, image_alpha);
}

void bouton_menu_challenge_end::create() {
    auto& r = eng::rt();
    depth = depth::menu_controls;
    sprite_index = r.sprites.find("spr_bouton_icone");
    spr_icons_ = r.sprites.find("spr_icons");
}

void bouton_menu_challenge_end::on_release() {
    fade_to(ecran::challenge_1);
    eng::rt().audio.play("clic_2");
}

// Replaces the height given at creation, so the button follows a resized view without the placer:
// with top 0 and height 1024 it sits at 914.
void bouton_menu_challenge_end::late_update() {
    auto& v = eng::rt().view;
    y = v.top + v.height - 110;
}

void bouton_menu_challenge_end::render() {
    draw_self();
    if (spr_icons_ >= 0)
        eng::rt().draw.sprite(spr_icons_, 1, x, y + (pressed() ? 3 : 0), 1, 1, 0,
                              pressed() ? icon_pressed_tint : eng::c_white);
}

// The end screen by keyboard: its one control, Escape as well.
static const eng::key_map end_keys{{
    {"", {"bouton_menu_challenge_end"}, {"bouton_menu_challenge_end"}, {}},
}};

eng::screen_def ecran_room_end() {
    eng::screen_def def = {ecran::room_end, "room_end",
            [] {
                auto& r = eng::rt();
                auto& w = r.world;
                w.create<decor_menu>(0, 0)->doodles = false;
                w.create<confettis>(0, 0);
                w.create<fille_end>(384, 0);
                w.create<bulle_end>(384, 0);
                w.create<bouton_menu_challenge_end>(384, r.view.height - 110);
                poser_ecran([] {
                    const double off = eng::rt().view.port_offset;
                    each_placed<fille_end>([&](fille_end& e) { e.y = 300 + off; });
                    each_placed<bulle_end>([&](bulle_end& e) { e.y = 600 + off; });
                });
                add_dev_controls();
            },
            [] {
                auto& r = eng::rt();
                adapt_ecran();
                fade_in();
                r.audio.stop("cour_recre");
                r.audio.gain("musique", 0.9);
                r.audio.loop("musique");
            }};
    def.keys = &end_keys;
    return def;
}

}  // namespace marelle
