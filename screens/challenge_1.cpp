#include "screens/challenge_1.h"

#include <cstring>

#include "engine/key_nav.h"

#include <cmath>
#include <string>
#include <vector>

#include "effects/billes.h"
#include "effects/decor.h"
#include "effects/ombre_feuille_animee.h"
#include "effects/particules_2.h"
#include "effects/rayons_3.h"
#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "levels/progress.h"
#include "run/bouton_home_2.h"
#include "screens/bouton_cheat.h"
#include "screens/bouton_difficulte.h"
#include "screens/bouton_lvl.h"
#include "screens/case_lvl.h"
#include "screens/gamine_crayonne.h"
#include "screens/map_layout.h"
#include "screens/screen_table.h"

namespace marelle {

double clamp_map_top(double top) { return top < map::top_min ? map::top_min : top > map::top_max ? map::top_max : top; }

void menu_challenge::create() {
    depth = depth::map_ground;
    sprite_index = sprite_id("spr_fond");
    deblocage_niveau();
}

void menu_challenge::update() {
    auto& r = eng::rt();
    auto& rnd = r.random;
    // x is drawn before y, whatever order a compiler gives to arguments.
    if (rnd.irandom(9) == 0) {
        const double x = 100 + rnd.random(750);
        r.world.create<particules_2>(x, 1000 + rnd.random(2000));
    }
    ++rayons;
    if (rayons > 100 + rnd.irandom(200)) {
        const double x = -100 + rnd.random(950);
        r.world.create<rayons_3>(x, 200 + rnd.random(1500));
        rayons = 0;
    }
}

void menu_challenge::render() {
    // The ground is stretched over the map's height and laid again below it
    // (the asphalt tiles both ways), so that a tall display sees ground down
    // to its bottom edge at the lowest scroll position too.
    auto& r = eng::rt();
    const double top = r.view.top, bottom = r.view.top + r.view.height;
    for (double y0 = std::floor(top / map::height) * map::height; y0 < bottom; y0 += map::height)
        r.draw.sprite_stretched(sprite_index, 0, 0, y0, eng::view::design_width, map::height);
}

void menu_challenge::describe(eng::json_writer& w) const { w.field("rayons", rayons); }

void scroll::create() {
    auto& v = eng::rt().view;
    // A visit opens where the player's newest chapter lies; when the girl is
    // about to draw one, where the chapter before it lies (the top of the map
    // before the very first), so that the view glides to her.
    const auto& g = eg();
    double top = map::top_for(g.challenge_level_unlock);
    if (g.animatique == 1)
        top = g.challenge_level_unlock == 1 ? map::top_min : map::top_for(g.challenge_level_unlock - 1);
    v.top = top;
    v.x = 0;
    top_prec = top;
}

void scroll::early_update() {
    auto& r = eng::rt();
    if (r.fingers[0].up) vitesse = r.view.top - top_prec;
}

void scroll::update() {
    auto& r = eng::rt();
    auto& v = r.view;
    const auto& f = r.fingers[0];
    top_prec = v.top;
    // The map moves with the finger: its movement on the display, in units.
    const double finger_y = f.raw_y / v.scale();
    if (f.down) ancre = finger_y + v.top;
    if (f.held) {
        v.top = ancre - finger_y;
    } else {
        v.top += vitesse;
        vitesse *= 0.9;
    }
    v.top = clamp_map_top(v.top);
}

void scroll::describe(eng::json_writer& w) const {
    w.field("vitesse", vitesse).field("ancre", ancre).field("top_prec", top_prec);
}

void rectangle_noir_room_challenge::create() {
    depth = depth::map_mask;
    ledge_ = sprite_id("spr_rebord_carte");
    late_update();
}

void rectangle_noir_room_challenge::late_update() { y = eng::rt().view.top + eng::view::design_height; }

void rectangle_noir_room_challenge::render() {
    // What a tall display shows below the design height is the map's ground;
    // only the ledge under the bottom controls is laid over it.
    auto& r = eng::rt();
    r.draw.sprite(ledge_, 0, 0, r.view.top + r.view.height);
}

void challenge_1_layout() {
    auto& w = eng::rt().world;
    w.create<menu_challenge>(0, 0);
    w.create<scroll>(0, 0);
    for (int k = 1; k <= map::chapters; ++k) create_case_lvl(k);
    for (int l = 1; l <= map::levels; ++l) {
        auto* b = w.create<bouton_lvl>(map::level_spot[l].x, map::level_spot[l].y);
        b->set_level(l);
    }
    // Marbles by the first chapters and a tree's shadow over the way up.
    // They lie clear of the chapters' calls for the next one.
    for (auto* b : {w.create<billes>(660, 1960), w.create<billes>(120, 1100)})
        for (int k = 1; k < map::chapters; ++k)
            b->keep_clear_of(map::tiles[k].text_x - 125, map::tiles[k].text_y - 70, map::tiles[k].text_x + 125,
                             map::tiles[k].text_y + 70);
    w.create<ombre_feuille_animee>(700, 980);
    w.create<ombre_feuille_animee>(40, 1500);
    w.create<rectangle_noir_room_challenge>(0, 0);
    w.create<bouton_difficulte>(470, 0);
    auto* home = w.create<bouton_home_2>(90, 0);
    home->keep_at_bottom = true;
    home->late_update();
    // The hidden cheat sits in the top right corner of the map, far from any
    // level; three quick taps there open every chapter.
    w.create<bouton_cheat>(700, 430);
    place_dev_controls(560, 430);
}

void hold_open_levels() {
    std::vector<std::string> open;
    for (int l = 1; l <= map::levels; ++l)
        if (map::level_open(l, eg().challenge_level_unlock)) open.push_back(std::to_string(l));
    eng::rt().textures.set_choices("level", std::move(open));
}

void challenge_1_creation() {
    auto& r = eng::rt();
    auto& g = eg();
    adapt_ecran();
    // The chapter check has run (menu_challenge): a chapter it opened adds its levels.
    hold_open_levels();
    // A further playback each time the map opens, over any still running.
    r.audio.gain("cour_recre", gain_cour_recre);
    r.audio.loop("cour_recre");
    fade_in();
    if (g.animatique == 1) r.world.create<gamine_crayonne>(0, 0);
    for (int i = 0; i < 40; ++i) {
        const double x = r.random.random(800);
        r.world.create<gravier>(x, r.random.random(2200));
    }
    g.premiere_partie = 0;
    int open = 0;
    for (int l = 1; l <= map::levels; ++l) open += map::level_open(l, g.challenge_level_unlock);
    r.trace.emit("map", {{"challenge_level_unlock", g.challenge_level_unlock},
                         {"animatique", g.animatique},
                         {"open_levels", open},
                         {"challenge_difficulte", g.challenge_difficulte},
                         {"top", r.view.top}});
}

// The level a player plays next: the first open level not yet won (the
// newest chapter's, as the earlier ones are won to open it); when all are
// won, the first of the newest chapter short of three stars, which are the
// stars that open the chapter after it; else the newest open level.
static int next_level_to_play() {
    const auto& g = eg();
    int newest = 1;
    for (int l = 1; l <= map::levels; ++l)
        if (map::level_open(l, g.challenge_level_unlock)) newest = l;
    for (int l = 1; l <= newest; ++l)
        if (map::level_open(l, g.challenge_level_unlock) && g.stars_shown(l) == 0) return l;
    for (int l = map::first_level(map::chapter_of(newest)); l <= newest; ++l)
        if (g.stars_shown(l) < 3) return l;
    return newest;
}

// The level map by keyboard: the open levels (the arrows go up and down the
// map with them), the difficulty and the way home; Escape goes home. The
// ring starts on the level to play next.
static const eng::key_map map_keys = [] {
    eng::key_map m;
    m.layers = {{"", {"bouton_lvl", "bouton_difficulte", "bouton_home_2"}, {"bouton_home_2"}, {}}};
    // A level focused off the view brings the map to it.
    m.focus_moved = [](eng::entity& e) {
        auto& r = eng::rt();
        if (std::strcmp(e.kind(), "bouton_lvl") != 0) return;
        if (e.y > r.view.top + 150 && e.y < r.view.top + r.view.height - 250) return;
        r.view.top = clamp_map_top(e.y - r.view.height / 2);
        r.world.each<scroll>([&](scroll& s) {
            s.vitesse = 0;
            s.top_prec = r.view.top;
        });
    };
    m.first_focus = [](const std::vector<eng::entity*>& order) -> eng::entity* {
        const int next = next_level_to_play();
        for (eng::entity* e : order)
            if (const auto* b = dynamic_cast<const bouton_lvl*>(e); b && b->lvl == next) return e;
        return nullptr;
    };
    return m;
}();

eng::screen_def ecran_challenge_1() {
    eng::screen_def def{ecran::challenge_1, "challenge_1", challenge_1_layout, challenge_1_creation};
    def.keys = &map_keys;
    return def;
}

}  // namespace marelle
