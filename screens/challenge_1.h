// The level map `challenge_1`: its layout, its creation step, the background
// animator, the drag and the ledge under its bottom controls. The level
// buttons, the chapter tiles, the difficulty control and the drawing girl
// have files of their own beside this one.
#pragma once
#include "engine/entity.h"
#include "engine/screens.h"

namespace marelle {

// The background: the ground stretched over the whole map and laid on below
// it, light specks and rays. Its creation runs the chapter check, before anything reads it.
class menu_challenge : public eng::entity {
public:
    using lineage = eng::descends<menu_challenge, eng::entity>;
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
    using lineage = eng::descends<scroll, eng::entity>;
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

// The mark of the design height: it keeps itself 1024 units below the top of
// the view. Below it a tall display shows the map's ground; the mark draws the
// chalk ledge that the home and difficulty controls stand on at the bottom of
// every view. It takes no touch.
class rectangle_noir_room_challenge : public eng::entity {
public:
    using lineage = eng::descends<rectangle_noir_room_challenge, eng::entity>;
    const char* kind() const override { return "rectangle_noir_room_challenge"; }
    void create() override;
    void late_update() override;
    void render() override;

private:
    int ledge_ = -1;
};

// The view top held within the map's limits.
double clamp_map_top(double top);

// The level map holds the first second of the levels it can open (a level
// chosen opens its run at once); call after the levels open change.
void hold_open_levels();

// The screen's placed entities, in order, and its creation step.
void challenge_1_layout();
void challenge_1_creation();
// The schoolyard's gain on the map: it is the map's only sound after PLAY, so it
// plays at full gain, about as loud as the menu's music (near -21 LUFS), not a
// whisper under it.
inline constexpr double gain_cour_recre = 1.0;
eng::screen_def ecran_challenge_1();

}  // namespace marelle
