// Who is drawn over whom: larger depths are drawn first.
#pragma once

namespace marelle::depth {

constexpr double moteur = 100000;      // the ground itself, under everything of the run
constexpr double ground_decor = 9000;  // gravel, shadows, borders, hoops, letters, rays
constexpr double ground_marks = 8000;  // footprints, rub marks, pebbles
constexpr double boxes = 5000;
constexpr double start_box = 4900;
constexpr double effects = 3000;       // dust, sparkles, bursts
constexpr double lose_pointer = 2000;
constexpr double girl = 1500;
constexpr double lane_labels = 1200;  // the keys of a run played by keyboard, under the HUD
constexpr double hud = 1100;            // under the controls that stand on it
constexpr double girl_speaking = 1050;  // the girl after a loss: her bubble over the HUD's stars
constexpr double controls = 1000;      // retry arrow, pause, home
constexpr double windows = 500;
constexpr double run_window_controls = 450;  // HOME, LVL, RATE over their window
constexpr double tutorial_hand = 400;
constexpr double countdown = 300;
constexpr double blur = 100;
// The level map, from its ground up to its black mask under the controls.
constexpr double map_ground = 100000;
constexpr double map_tiles = 7000;
constexpr double map_levels = 5000;
constexpr double map_mask = 1100;
// The menus: their ground, their controls, the options window over them and
// the window's own controls over it.
constexpr double menu_ground = 90000;
constexpr double menu_controls = 1000;
constexpr double options_window = 60;
constexpr double window_controls = 50;
constexpr double transition = -10000;  // over whatever it covers

}  // namespace marelle::depth
