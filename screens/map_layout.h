// Where things lie on the level map: the chapters and their levels, which
// levels a given unlocked chapter opens, the girl's drawing spot per chapter,
// the chapter tiles and the level buttons. Plain data, so that the art tool
// draws the tiles around the very places the game puts the buttons.
#pragma once

namespace marelle::map {

// The drag keeps the top of the view between these.
inline constexpr double top_min = 370, top_max = 950;
inline constexpr int chapters = 11;
inline constexpr int levels = 29;
// The map's own height: the ground is stretched over it.
inline constexpr double height = 2048;

struct point {
    double x, y;
};

// The levels of chapter k (1..11).
constexpr int first_level(int k) { return k <= 1 ? 1 : 3 * k - 4; }
constexpr int last_level(int k) { return k <= 1 ? 1 : k >= 11 ? 29 : 3 * k - 2; }
// The chapter a level (1..29) belongs to.
constexpr int chapter_of(int lvl) { return lvl <= 1 ? 1 : lvl >= 29 ? 11 : (lvl + 4) / 3; }

// Level 1 is always open; a whole unlocked chapter U from 2 to 11 opens every
// level up to its last; any other value of U opens level 1 only.
constexpr bool level_open(int lvl, double unlocked) {
    if (lvl == 1) return true;
    if (lvl < 1 || lvl > levels) return false;
    for (int k = 2; k <= chapters; ++k)
        if (unlocked == k) return lvl <= last_level(k);
    return false;
}

// The girl's drawing spot by chapter (index 1..11); her chalk hand is
// `hand` away from it, on the chapter's tile.
inline constexpr point girl_spot[chapters + 1] = {
    {0, 0},      {370, 1590}, {320, 1440}, {460, 1380}, {635, 1330}, {565, 1170},
    {425, 1050}, {585, 980},  {465, 855},  {310, 720},  {485, 665},  {365, 555},
};
inline constexpr point hand = {-80, 180};

// A chapter tile: its rectangle on the map, and where its call for the next
// chapter is written: on ground still empty while the chapter is the newest,
// and clear of the girl while she draws it.
struct tile {
    double x0, y0, x1, y1;
    double text_x, text_y, text_angle;
    constexpr double cx() const { return (x0 + x1) / 2; }
    constexpr double cy() const { return (y0 + y1) / 2; }
    constexpr double w() const { return x1 - x0; }
    constexpr double h() const { return y1 - y0; }
};
inline constexpr tile tiles[chapters + 1] = {
    {0, 0, 0, 0, 0, 0, 0},
    {175, 1685, 425, 1855, 610, 1790, 7},   // 1: level 1, near the bottom
    {25, 1395, 265, 1670, 630, 1530, -6},   // 2: left of the band of 2, 3, 4
    {275, 1395, 505, 1670, 200, 1270, 6},   // 3: its middle
    {515, 1395, 745, 1670, 215, 1250, -4},  // 4: its right
    {430, 1262, 745, 1385, 220, 1262, 5},   // 5: a strip on the right
    {25, 1140, 420, 1385, 165, 870, -5},   // 6: the left block
    {430, 1130, 745, 1252, 380, 1040, 4},   // 7: a strip above 5
    {200, 960, 560, 1120, 162, 852, -7},    // 8: across the middle
    {25, 750, 300, 955, 640, 850, 6},       // 9: upper left
    {310, 750, 600, 955, 285, 650, -5},     // 10: upper middle
    {150, 560, 420, 748, 0, 0, 0},          // 11: level 29, near the top
};

// Level buttons (index 1..29).
inline constexpr point level_spot[levels + 1] = {
    {0, 0},
    {300, 1765},                                // 1
    {85, 1600},  {195, 1530}, {85, 1460},       // 2-4
    {445, 1600}, {335, 1530}, {445, 1460},      // 5-7
    {575, 1600}, {685, 1530}, {575, 1460},      // 8-10
    {485, 1322}, {590, 1322}, {695, 1322},      // 11-13
    {110, 1320}, {225, 1220}, {340, 1320},      // 14-16
    {695, 1190}, {590, 1190}, {485, 1190},      // 17-19
    {490, 1040}, {380, 1040}, {270, 1040},      // 20-22
    {90, 900},   {200, 850},  {90, 800},        // 23-25
    {370, 900},  {480, 850},  {370, 800},       // 26-28
    {285, 650},                                 // 29
};
// Level buttons are drawn at this scale of their image; their radius on the map.
inline constexpr double button_scale = 0.72;
inline constexpr double button_radius = 47;

// The view top that shows chapter U: the girl's spot less 500, within the limits.
constexpr double top_for(double unlocked) {
    double t = top_max;
    for (int k = 1; k <= chapters; ++k)
        if (unlocked == k) t = girl_spot[k].y - 500;
    return t < top_min ? top_min : t > top_max ? top_max : t;
}

}  // namespace marelle::map
