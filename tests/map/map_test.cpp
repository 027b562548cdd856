// The level map: which levels and tiles show for each unlocked chapter, the
// drag and its fling, the level buttons and the difficulty control under
// pressed and released fingers, and the drawing girl's scene.
#include <algorithm>
#include <utility>

#include "effects/decor.h"
#include "levels/progress.h"
#include "run/bouton_home_2.h"
#include "screens/bouton_cheat.h"
#include "screens/bouton_difficulte.h"
#include "screens/bouton_lvl.h"
#include "screens/case_lvl.h"
#include "screens/challenge_1.h"
#include "screens/gamine_crayonne.h"
#include "screens/map_layout.h"
#include "../support/game_fixture.h"

using namespace marelle;

namespace {

struct level_map : game_fixture {
    // Opens the map as the game would with this progress in memory.
    void open_map(double unlocked, int animatique = 0) {
        eg().challenge_level_unlock = unlocked;
        eg().animatique = animatique;
        open("challenge_1");
    }
    bouton_lvl* button(int lvl) {
        bouton_lvl* out = nullptr;
        rt.world.each<bouton_lvl>([&](bouton_lvl& b) {
            if (b.lvl == lvl) out = &b;
        });
        return out;
    }
    case_lvl* tile(int k) {
        case_lvl* out = nullptr;
        rt.world.each<case_lvl>([&](case_lvl& c) {
            if (c.k == k) out = &c;
        });
        return out;
    }
    std::vector<int> visible_levels() {
        std::vector<int> out;
        rt.world.each<bouton_lvl>([&](bouton_lvl& b) {
            if (b.open()) out.push_back(b.lvl);
        });
        return out;
    }
    std::vector<int> shown_tiles() {
        std::vector<int> out;
        rt.world.each<case_lvl>([&](case_lvl& c) {
            if (c.shown()) out.push_back(c.k);
        });
        return out;
    }
    std::vector<int> hinted_tiles() {
        std::vector<int> out;
        rt.world.each<case_lvl>([&](case_lvl& c) {
            if (c.hint_shown()) out.push_back(c.k);
        });
        return out;
    }
    // Finger 0 at height y of the shown view during the next frame, as a
    // touch script places it.
    void drag_at(double y) {
        rt.fingers.set_exact({{0, 384, y}}, rt.view);
        rt.step();
    }
    bouton_difficulte& difficulty() { return *rt.world.first<bouton_difficulte>(); }
    bool started_game() { return rt.screens.current() == "game"; }
};

std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

// What the ground of one frame covers: the rows its quads span from edge to
// edge, the rows the ledge spans likewise, and whether opaque black was laid
// anywhere.
struct ground_probe : plat::null_draw {
    int texture = -1, ledge_texture = -1;
    std::vector<std::pair<double, double>> rows, ledges;
    bool black = false;

    void begin_frame(const eng::view& v) override {
        null_draw::begin_frame(v);
        rows.clear();
        ledges.clear();
        black = false;
    }
    void draw_quad(const eng::quad& q) override {
        null_draw::draw_quad(q);
        if ((q.texture != texture && q.texture != ledge_texture) || q.angle != 0) return;
        const double x0 = q.x - q.ox * q.xscale, y0 = q.y - q.oy * q.yscale;
        if (x0 <= 0 && x0 + q.sw * q.xscale >= eng::view::design_width)
            (q.texture == texture ? rows : ledges).push_back({y0, y0 + q.sh * q.yscale});
    }
    void fill_rect(double x1, double y1, double x2, double y2, eng::rgb c, double alpha) override {
        null_draw::fill_rect(x1, y1, x2, y2, c, alpha);
        if (c == eng::c_black && alpha >= 1) black = true;
    }
    // How far down from `top` the ground reaches without a gap.
    double covered_to(double top) {
        std::sort(rows.begin(), rows.end());
        double y = top;
        for (const auto& [a, b] : rows)
            if (a <= y) y = std::max(y, b);
        return y;
    }
};

}  // namespace

TEST_F(level_map, each_unlocked_chapter_opens_its_levels_and_tiles) {
    struct row {
        double u;
        int last_open;   // levels 1..last_open show
        int last_tile;   // tiles 1..last_tile show
        int hint;        // the tile with the call for the next chapter, 0: none
    };
    const row rows[] = {
        {1, 1, 1, 1},    {2, 4, 2, 2},    {3, 7, 3, 3},    {4, 10, 4, 4},   {5, 13, 5, 5},   {6, 16, 6, 6},
        {7, 19, 7, 7},   {8, 22, 8, 8},   {9, 25, 9, 9},   {10, 28, 10, 10}, {11, 29, 11, 0},
        // Out of range: only level 1 opens; the tiles follow their own rule.
        {0, 1, 1, 0},    {-3, 1, 1, 0},   {2.5, 1, 2, 0},  {12, 1, 11, 0},  {99, 1, 11, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("U = " + std::to_string(r.u));
        open_map(r.u);
        EXPECT_EQ(visible_levels(), range(1, r.last_open));
        EXPECT_EQ(shown_tiles(), range(1, r.last_tile));
        EXPECT_EQ(hinted_tiles(), r.hint ? std::vector<int>{r.hint} : std::vector<int>{});
        for (int l = 1; l <= 29; ++l) EXPECT_EQ(map::level_open(l, r.u), l <= r.last_open) << "level " << l;
    }
}

TEST_F(level_map, fresh_progress_shows_level_one_and_asks_for_two_stars) {
    ini_save();
    eg().langue = langue_kind::anglais;
    open("challenge_1");
    EXPECT_EQ(visible_levels(), std::vector<int>{1});
    EXPECT_EQ(shown_tiles(), std::vector<int>{1});
    EXPECT_EQ(hinted_tiles(), std::vector<int>{1});
    EXPECT_EQ(tile(1)->hint(langue_kind::anglais), "Win 2 stars\r\nto unlock\r\nthe next levels");
    EXPECT_EQ(tile(1)->hint(langue_kind::francais), "Gagne 2 étoiles\r\npour débloquer\r\nles niveaux suivants");
    EXPECT_EQ(tile(1)->hint(langue_kind::chinois), "至少获得 2 颗星\r\n才能解锁\r\n后面的关卡");
    EXPECT_EQ(tile(2)->hint(langue_kind::anglais), "Win 8 stars\r\nto unlock\r\nthe next levels");
    // The opening: the chapter check's write, the gravel, the girl.
    EXPECT_EQ(count_events("ini_write"), 1);
    EXPECT_EQ(rt.world.count<gravier>(), 40);
    EXPECT_EQ(rt.world.count<gamine_crayonne>(), 1);
    EXPECT_EQ(eg().premiere_partie, 0);
}

TEST_F(level_map, a_drag_follows_the_finger_and_stops_at_each_limit) {
    open_map(11);  // opens at the top of the map
    ASSERT_EQ(rt.view.top, map::top_min);
    // Up the display by 200: the map follows.
    drag_at(900);
    drag_at(800);
    drag_at(700);
    EXPECT_NEAR(rt.view.top, map::top_min + 200, 1e-9);
    // On past the lower limit: the top stops at 950 however far the finger goes.
    for (double y = 600; y >= -700; y -= 100) drag_at(y);
    EXPECT_DOUBLE_EQ(rt.view.top, map::top_max);
    lift_all();
    // And back down the display past the upper limit: it stops at 370.
    drag_at(0);
    for (double y = 100; y <= 1300; y += 100) drag_at(y);
    EXPECT_DOUBLE_EQ(rt.view.top, map::top_min);
    lift_all();
    step(30);
    EXPECT_DOUBLE_EQ(rt.view.top, map::top_min);
}

TEST_F(level_map, a_fling_glides_on_and_slows_by_nine_tenths_a_frame) {
    open_map(11);
    // Dragged 10 units a frame, then let go.
    for (double y = 1000; y >= 950; y -= 10) drag_at(y);
    const double at_release = rt.view.top;
    lift_all();
    // The frame of the release already glides by the last dragged frame's move.
    EXPECT_NEAR(rt.view.top - at_release, 10, 1e-9);
    double prev = rt.view.top, expected_step = 10 * 0.9;
    for (int i = 0; i < 8; ++i) {
        step();
        EXPECT_NEAR(rt.view.top - prev, expected_step, 1e-9) << "frame " << i;
        prev = rt.view.top;
        expected_step *= 0.9;
    }
}

TEST_F(level_map, a_press_and_release_on_an_open_level_starts_it) {
    open_map(3);
    eg().mode = mode_kind::normal;
    const auto p = map::level_spot[6];
    touch({{0, p.x, p.y}});
    EXPECT_FALSE(started_game());
    ASSERT_GT(rt.view.top, 0);
    lift_all();
    EXPECT_TRUE(started_game());
    EXPECT_EQ(rt.view.top, 0);  // the run's view, not the map's
    EXPECT_EQ(eg().mode, mode_kind::challenge);
    EXPECT_EQ(eg().lvl, 6);
    EXPECT_EQ(audio.plays["clic_1"], 1);
}

TEST_F(level_map, releases_that_must_not_start_a_level) {
    struct row {
        const char* what;
        bool from_difficulty;  // else from bare ground
        int level;
    };
    const row rows[] = {{"a press on the difficulty control released over a level", true, 1},
                        {"a press on bare ground released over an open level", false, 1},
                        {"a press and release on a closed level", false, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        open_map(1);
        eg().challenge_difficulte = 1;
        const int writes = count_events("ini_write");
        const auto target = map::level_spot[r.level];
        if (r.from_difficulty) {
            touch({{0, difficulty().x, difficulty().y}});
            EXPECT_EQ(difficulty().actif, 1);
        } else if (r.level == 1) {
            touch({{0, 600, 1800}});  // ground beside tile 1
        } else {
            touch({{0, target.x, target.y}});
        }
        // The finger moves over the level (the map follows it, the point under it stays).
        touch({{0, target.x, target.y}});
        lift_all();
        step();
        EXPECT_FALSE(started_game());
        EXPECT_EQ(eg().challenge_difficulte, 1);
        EXPECT_EQ(count_events("ini_write"), writes);
        EXPECT_EQ(difficulty().actif, 0);
    }
}

TEST_F(level_map, the_difficulty_cycles_and_survives_a_restart) {
    eg().challenge_difficulte = 0;
    for (double expected : {1.0, 2.0, 0.0, 1.0}) {
        open_map(1);
        tap(difficulty().x, difficulty().y);
        EXPECT_EQ(eg().challenge_difficulte, expected);
        EXPECT_EQ((store.values[{"difficulte", "challenge"}]), eng::store::format_number(expected));
        // A new launch reads what was written.
        reset_etat_global();
        ini_save();
        EXPECT_EQ(eg().challenge_difficulte, expected);
    }
    EXPECT_GE(audio.plays["clic_2"], 4);
}

TEST_F(level_map, the_cheat_in_the_top_corner_opens_every_chapter) {
    open_map(1);
    // Drag to the top of the map, where the cheat lies.
    touch({{0, 384, 0}});
    for (double y = 100; y <= 700; y += 100) touch({{0, 384, y}});
    lift_all();
    step(5);
    ASSERT_EQ(rt.view.top, map::top_min);
    for (int i = 0; i < 3; ++i) tap(700, 430);
    EXPECT_EQ(eg().challenge_level_unlock, 11);
    EXPECT_EQ(visible_levels(), range(1, 29));
}

TEST_F(level_map, the_girl_draws_the_first_chapter_then_welcomes_the_player) {
    open_map(1, 1);
    auto* girl = rt.world.first<gamine_crayonne>();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->x, 370);
    EXPECT_EQ(girl->y, 1590);
    EXPECT_EQ(girl->top_cible, 1090);
    EXPECT_EQ(tile(1)->image_alpha, 0);
    step(2);
    EXPECT_EQ(button(1)->image_alpha, 0);
    EXPECT_EQ(button(1)->scintillement, 1);
    EXPECT_EQ(eg().animatique, 1);
    step(28);  // frame 30
    EXPECT_EQ(eg().animatique, 0);
    EXPECT_NEAR(tile(1)->image_alpha, 0.04, 1e-9);
    step(69);  // frame 99: the girl is gone, the window shows
    EXPECT_EQ(rt.world.count<gamine_crayonne>(), 0);
    EXPECT_EQ(rt.world.count<fenetre_premier_niveau>(), 1);
    EXPECT_GE(button(1)->image_alpha, 1);
    EXPECT_GT(tile(1)->image_alpha, 0.9);
    EXPECT_EQ(rt.view.top, map::top_max);  // the target 1090 held at 950
    step(200);
    EXPECT_EQ(rt.view.top, map::top_max);
    EXPECT_EQ(rt.world.count<fenetre_premier_niveau>(), 1);  // it stays until the map is left
}

TEST_F(level_map, a_chapter_opened_in_a_run_shows_its_levels_from_frame_90) {
    open_map(2, 1);
    const double start_top = rt.view.top;
    step(89);  // frame 89
    for (int l = 2; l <= 4; ++l) EXPECT_EQ(button(l)->image_alpha, 0) << l;
    EXPECT_EQ(button(1)->image_alpha, 1);
    step();  // frame 90
    for (int l = 2; l <= 4; ++l) EXPECT_NEAR(button(l)->image_alpha, 0.15, 1e-9) << l;
    step(5);  // frame 95
    EXPECT_LT(button(2)->image_alpha, 1);
    step();  // frame 96
    for (int l = 2; l <= 4; ++l) EXPECT_GE(button(l)->image_alpha, 1) << l;
    step(3);
    EXPECT_EQ(rt.world.count<gamine_crayonne>(), 0);
    EXPECT_EQ(rt.world.count<fenetre_premier_niveau>(), 0);  // only the first chapter has a welcome
    EXPECT_NE(start_top, 940);
    EXPECT_NEAR(rt.view.top, 940, 1);  // glided to 1440 - 500
}

TEST_F(level_map, on_chapter_eleven_the_view_target_is_held_at_370) {
    open_map(11, 1);
    EXPECT_EQ(rt.world.first<gamine_crayonne>()->top_cible, 55);
    step(99);
    EXPECT_EQ(rt.view.top, map::top_min);
    EXPECT_GE(button(29)->image_alpha, 1);
    for (int l = 1; l <= 28; ++l) EXPECT_EQ(button(l)->image_alpha, 1) << l;
}

TEST_F(level_map, a_second_visit_has_no_girl_and_a_further_ambience_loop) {
    open_map(1, 1);
    step(100);
    rt.screens.go_to("menu");
    step();
    rt.screens.go_to("challenge_1");
    step();
    EXPECT_EQ(rt.world.count<gamine_crayonne>(), 0);
    EXPECT_EQ(rt.world.count<fenetre_premier_niveau>(), 0);
    EXPECT_EQ(audio.plays["cour_recre"], 2);
    int loops = 0;
    for (const auto& e : events("sound"))
        if (e.find("cour_recre") != std::string::npos && e.find("\"loop\"") != std::string::npos) ++loops;
    EXPECT_EQ(loops, 2);
    EXPECT_DOUBLE_EQ(audio.gain["cour_recre"], gain_cour_recre);
}

TEST_F(level_map, leaving_before_frame_30_plays_the_scene_again) {
    open_map(3, 1);
    step(28);
    rt.screens.go_to("menu");
    step();  // frame 29, the last on the map
    EXPECT_EQ(eg().animatique, 1);
    rt.screens.go_to("challenge_1");
    step();
    EXPECT_EQ(rt.world.count<gamine_crayonne>(), 1);
}

TEST_F(level_map, the_home_control_stays_at_the_bottom_and_fades_to_the_menu) {
    open_map(11);
    auto* home = rt.world.first<bouton_home_2>();
    ASSERT_NE(home, nullptr);
    step();
    EXPECT_DOUBLE_EQ(home->y, rt.view.top + rt.view.height - 80);
    // Dragged, it follows the view.
    touch({{0, 384, 900}});
    touch({{0, 384, 600}});
    lift_all();
    EXPECT_DOUBLE_EQ(home->y, rt.view.top + rt.view.height - 80);
    step(20);
    tap(home->x, home->y);
    EXPECT_EQ(rt.screens.current(), "challenge_1");  // the chalk covers the map first
    step(30);
    EXPECT_EQ(rt.screens.current(), "menu");
}

TEST_F(level_map, the_ground_fills_the_view_at_every_display_shape_and_scroll_position) {
    // Phones from 9:16 to past 9:21, the 4:3 tablet, a landscape window.
    const std::pair<int, int> displays[] = {{720, 1280}, {518, 921}, {1080, 2520}, {768, 1024}, {1536, 2048}, {1400, 900}};
    ground_probe probe;
    probe.texture = rt.sprites.get(rt.sprites.find("spr_fond")).texture;
    probe.ledge_texture = rt.sprites.get(rt.sprites.find("spr_rebord_carte")).texture;
    rt.draw.set_backend(&probe);
    for (const auto& [w, h] : displays) {
        rt.view.adapt(w, h);
        open_map(1);  // opens at the bottom of the map
        auto check = [&, w = w, h = h](const char* when) {
            const double top = rt.view.top, bottom = top + rt.view.height;
            EXPECT_GE(probe.covered_to(top), bottom) << w << "x" << h << ", " << when << ", top " << top;
            EXPECT_FALSE(probe.black) << w << "x" << h << ", " << when << ", top " << top;
            // One ledge across the bottom of the view, the two controls standing on it.
            ASSERT_EQ(probe.ledges.size(), 1u) << w << "x" << h << ", " << when;
            const auto [ledge_top, ledge_bottom] = probe.ledges[0];
            EXPECT_GE(ledge_bottom, bottom) << w << "x" << h << ", " << when;
            EXPECT_LE(ledge_bottom, bottom + 8) << w << "x" << h << ", " << when;
            for (const eng::entity* c : {static_cast<const eng::entity*>(rt.world.first<bouton_difficulte>()),
                                         static_cast<const eng::entity*>(rt.world.first<bouton_home_2>())}) {
                ASSERT_NE(c, nullptr);
                EXPECT_GT(c->y - 45, ledge_top) << c->kind() << " " << w << "x" << h << ", " << when;
            }
        };
        step();
        check("opened");
        // Dragged to the top of the map and back to its bottom, looked at in every frame.
        for (double y = 200; y <= 1500; y += 100) {
            touch({{0, 384, y}});
            check("dragged down");
        }
        EXPECT_DOUBLE_EQ(rt.view.top, map::top_min) << w << "x" << h;
        for (double y = 1500; y >= -500; y -= 100) {
            touch({{0, 384, y}});
            check("dragged up");
        }
        EXPECT_DOUBLE_EQ(rt.view.top, map::top_max) << w << "x" << h;
        lift_all();
        check("let go");
    }
    rt.draw.set_backend(&draw);
}

TEST_F(level_map, the_map_moves_with_the_finger_on_every_display) {
    // The playfield point under the finger stays under it: a finger that
    // moves d display pixels moves the map d / (pixels per unit) units, by a
    // window's touch and by a script's finger (a point of the shown view) alike.
    const std::pair<int, int> displays[] = {{720, 1280}, {1080, 1920}, {1536, 2048}};
    for (const auto& [w, h] : displays) {
        for (const bool scripted : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (scripted ? ", scripted" : ", window"));
            rt.view.adapt(w, h);
            open_map(11);  // opens at the top of the map
            const double k = rt.view.scale(), top0 = rt.view.top;
            // Down at 900 display pixels, then up the display 60 pixels a frame.
            double under = 0;
            for (int i = 0; i <= 5; ++i) {
                const double py = 900 - 60.0 * i, px = rt.view.port_px_x + 384 * k;
                if (scripted) {
                    rt.fingers.set_exact({{0, 384, (py - rt.view.port_px_y) / k}}, rt.view);
                } else if (i == 0) {
                    rt.fingers.touch_down(1, rt.view.to_units_x(px), rt.view.to_units_y(py), px, py);
                } else {
                    rt.fingers.touch_move(1, rt.view.to_units_x(px), rt.view.to_units_y(py), px, py);
                }
                EXPECT_NEAR(rt.fingers[0].raw_y, py, 1e-9);
                EXPECT_NEAR(rt.fingers[0].y, rt.view.to_units_y(py), 1e-9);
                if (i == 0) under = rt.fingers[0].y;
                step();
                EXPECT_NEAR(rt.view.top, top0 + 60.0 * i / k, 1e-9) << "frame " << i;
                EXPECT_NEAR(rt.view.to_units_y(py), under, 1e-9) << "frame " << i;
            }
            if (scripted) {
                lift_all();
            } else {
                rt.fingers.touch_up(1, 384, 0, 0, 0);
                step();
            }
        }
    }
}
