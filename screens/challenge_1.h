// The level map `challenge_1`: its layout, its creation step, the background
// animator, the drag and the black mask under the design height. The level
// buttons, the chapter tiles, the difficulty control and the drawing girl
// have files of their own beside this one.
#pragma once
#include "engine/entity.h"
#include "engine/screens.h"

namespace marelle {

// The background: the ground stretched over the whole map, light specks and
// rays. Its creation runs the chapter check, before anything reads it.
class menu_challenge : public eng::entity {
public:
    const char* kind() const override { return "menu_challenge"; }
    void create() override;
    void update() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    int rayons = 0;  // frames since the last ray
};

// Moves the top of the view after finger 0, by its raw display position, and
// lets it glide on after a fling.
class scroll : public eng::entity {
public:
    const char* kind() const override { return "scroll"; }
    void create() override;
    void early_update() override;
    void update() override;
    void render() override {}
    void describe(eng::json_writer& w) const override;

    double vitesse = 0;  // fling velocity, units per frame
    double ancre = 0;    // finger anchor: its raw y plus the view top at the press
    double top_prec = 0;  // the view top remembered at the last update
};

// Hides what a tall display shows below the design height of the map.
class rectangle_noir_room_challenge : public eng::entity {
public:
    const char* kind() const override { return "rectangle_noir_room_challenge"; }
    void create() override;
    void late_update() override;
    void render() override;
};

// The view top held within the map's limits.
double clamp_map_top(double top);

// The screen's placed entities, in order, and its creation step.
void challenge_1_layout();
void challenge_1_creation();
eng::screen_def ecran_challenge_1();

}  // namespace marelle
