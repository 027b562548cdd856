// The run driver: set-up, the row decoder, scrolling and speed, row feeding,
// the start box, and the difficulty.
#include <cmath>
#include <map>

#include "boxes/bonbon.h"
#include "boxes/case_etoile.h"
#include "boxes/case_start.h"
#include "boxes/case_x2.h"
#include "boxes/chemin.h"
#include "effects/decor.h"
#include "../support/game_fixture.h"

using namespace marelle;

struct driver : game_fixture {};

TEST_F(driver, the_row_decoder_lays_and_counts_each_row) {
    struct row_case {
        const char* row;
        int counted;
        std::vector<std::pair<std::string, double>> laid;  // kind and x, in creation order
        int ligne_change;
    };
    const row_case cases[] = {
        {"000Q000", 2, {{"case_etoile_1", 304}, {"case_etoile_2", 464}}, 0},
        {"0010009", 1, {{"case", 304}, {"bonbon", 624}}, 0},
        {"0Y000Y0", 2, {{"case_x2", 224}, {"case_x2", 544}}, 0},
        {"U000000", 0, {}, -1},
        {"a0010f0", 1, {{"case", 384}, {"bordure", 0}, {"decor_f", 544}}, 0},
        {"B000B0", 2, {{"chemin_3", 144}, {"chemin_3", 464}}, 0},
        {"000P000", 1, {{"case_etoile", 384}}, 0},
        {"00P0000", 0, {}, 0},
        {"U010000", 1, {{"case", 304}}, -1},  // a box laid before the lowering counts in the number fed
        {"1Z2Y9x0", 4, {{"case", 144}, {"case_2", 304}, {"bonbon", 464}, {"case_x2", 384}, {"case_x2", 224}}, 0},
    };
    moteur* mo = start_game({1, 0});
    for (const auto& c : cases) {
        std::uint64_t last_id = 0;
        rt.world.all([&](const eng::entity& e) { last_id = std::max(last_id, e.id); });
        mo->ligne = 50;
        mo->n_cases_at(50) = 0;
        mo->type_ligne = c.row;
        mo->hauteur_case = -400;
        mo->affect_case();
        std::vector<std::pair<std::string, double>> laid;
        std::vector<int> n_clic;
        rt.world.all([&](const eng::entity& e) {
            if (e.id <= last_id) return;
            laid.emplace_back(e.kind(), e.x);
            EXPECT_EQ(e.y, -400) << c.row;
            if (auto* x2 = dynamic_cast<const case_x2*>(&e)) n_clic.push_back(x2->n_clic);
        });
        EXPECT_EQ(laid, c.laid) << c.row;
        EXPECT_EQ(mo->n_cases_of(50), c.counted) << c.row;
        EXPECT_EQ(mo->ligne, 50 + c.ligne_change) << c.row;
        if (std::string(c.row) == "0Y000Y0") {
            EXPECT_EQ(n_clic, (std::vector<int>{2, 2}));
        }
        if (std::string(c.row) == "1Z2Y9x0") {
            EXPECT_EQ(n_clic, (std::vector<int>{2, 3}));
        }
        rt.world.each<eng::entity>([&](eng::entity& e) {
            if (e.id > last_id) e.destroy();
        });
        rt.world.sweep();
    }
}

TEST_F(driver, the_star_boxes_take_their_types_and_the_decoder_marks_mirrored_paths) {
    moteur* mo = start_game({1, 0});
    lay_rows(*mo, {"000Q000", "000P000", "00B0000"});
    std::map<std::string, type_case_kind> types;
    rt.world.each<case_>([&](case_& c) { types[c.kind()] = c.type_case; });
    EXPECT_EQ(types["case_etoile_1"], type_case_kind::etoiles_2);
    EXPECT_EQ(types["case_etoile_2"], type_case_kind::case_);
    EXPECT_EQ(types["case_etoile"], type_case_kind::etoiles_1);
    EXPECT_EQ(rt.world.first<chemin_3>()->image_xscale, -1);
}

TEST_F(driver, set_up_lays_the_start_box_and_six_rows_from_880_upward) {
    // Block 26 holds a continuation row among the six rows laid.
    moteur* mo = start_game({26, 1, 0});
    auto* start = rt.world.first<case_start>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->x, 384);
    EXPECT_EQ(start->y, 880);
    EXPECT_EQ(start->ligne, 1);
    EXPECT_EQ(mo->n_cases_of(1), 1);
    EXPECT_EQ(mo->ligne, 6);  // 7, less one continuation row
    EXPECT_EQ(mo->ligne_a_toucher, 1);
    EXPECT_EQ(mo->y_case, -80);
    std::map<int, std::vector<double>> ys;  // row number -> box heights
    rt.world.each<case_>([&](case_& c) { ys[c.ligne].push_back(c.y); });
    EXPECT_EQ(ys[2], (std::vector<double>{720, 720}));  // the two long boxes of "0020200"
    EXPECT_EQ(ys[3], (std::vector<double>{400}));       // after the continuation row at 560
    EXPECT_EQ(ys[4], (std::vector<double>{240}));
    EXPECT_EQ(ys[5], (std::vector<double>{80, 80}));
    EXPECT_EQ(ys[6], (std::vector<double>{-80}));
    EXPECT_EQ(mo->n_cases_of(2), 2);
}

TEST_F(driver, the_first_running_frame_moves_a_tenth_of_the_start_speed_and_the_speed_grows_to_its_top) {
    moteur* mo = start_game({1, 0});
    // Candy never passes a miss line: the run cannot be lost while it speeds up.
    lay_rows(*mo, {"0009000", "0009000", "0009000", "0009000", "0009000", "0009000"});
    const double y0 = rt.world.first<case_start>()->y;
    step(20);  // waiting: nothing moves
    EXPECT_EQ(rt.world.first<case_start>()->y, y0);
    EXPECT_DOUBLE_EQ(mo->v_dest, 0);
    // The release is seen before the driver's update: that frame is the first running one.
    start_run();
    EXPECT_EQ(eg().start, 1);
    EXPECT_DOUBLE_EQ(mo->v_dest, mo->vit_start / 10);
    EXPECT_DOUBLE_EQ(rt.world.first<case_start>()->y, y0 + mo->vit_start / 10);
    // Then v grows by acc_vit per running frame: 3 to 7 by 0.006 takes 667 frames.
    const int needed = static_cast<int>(std::ceil((mo->vit_max - mo->vit_start) / mo->acc_vit));
    int frames = 1;
    while (mo->v < mo->vit_max && frames < 5000) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, needed);
    EXPECT_EQ(mo->v, mo->vit_max);
}

TEST_F(driver, one_row_is_fed_per_frame_and_every_row_lies_160_above_the_one_before) {
    moteur* mo = start_game({200, 200, 200, 200, 200, 200, 200, 200, 0});
    start_run();
    int rows_before = mo->ligne;
    for (int f = 0; f < 400; ++f) {
        step();
        EXPECT_LE(mo->ligne - rows_before, 1) << "frame " << f;
        rows_before = mo->ligne;
        if (mo->mort) break;
    }
    std::map<int, double> row_y;
    rt.world.each<case_>([&](case_& c) {
        if (c.ligne > 1) row_y[c.ligne] = c.y;
    });
    ASSERT_GT(row_y.size(), 8u);
    for (auto it = std::next(row_y.begin()); it != row_y.end(); ++it)
        EXPECT_NEAR(std::prev(it)->second - it->second, 160, 1e-6) << "row " << it->first;
}

TEST_F(driver, the_start_box_pressed_and_released_elsewhere_does_not_start_the_run) {
    start_game({1, 0});
    auto* start = rt.world.first<case_start>();
    touch({{0, 384, 880}});
    EXPECT_EQ(start->index_boutton, 1);
    touch({{0, 600, 300}});  // slid off the box before lifting
    lift_all();
    EXPECT_EQ(start->index_boutton, 0);
    EXPECT_EQ(eg().start, 0);
    EXPECT_EQ(m()->ligne_a_toucher, 1);
    start_run();
    EXPECT_EQ(eg().start, 1);
    EXPECT_EQ(m()->ligne_a_toucher, 2);
    EXPECT_EQ(count_events("run_start"), 1);
}

TEST_F(driver, difficulty_scales_the_challenge_speeds_only) {
    struct speed_case {
        mode_kind mode;
        double difficulty;
        double vit_start, vit_max;
    };
    // Level 1 runs from 3 to 7, the normal track from 3 to 6, the child one from 4 to 20.
    const speed_case cases[] = {
        {mode_kind::challenge, 0, 2.4, 5.6}, {mode_kind::challenge, 1, 3, 7}, {mode_kind::challenge, 2, 5, 9},
        {mode_kind::normal, 0, 3, 6},        {mode_kind::normal, 2, 3, 6},    {mode_kind::child, 0, 4, 20},
        {mode_kind::child, 2, 4, 20},        {mode_kind::challenge, 7, 3, 7},
    };
    for (const auto& c : cases) {
        eg().challenge_difficulte = c.difficulty;
        moteur* mo = start_game({}, 1, c.mode);
        EXPECT_DOUBLE_EQ(mo->vit_start, c.vit_start) << word(c.mode) << " " << c.difficulty;
        EXPECT_DOUBLE_EQ(mo->vit_max, c.vit_max) << word(c.mode) << " " << c.difficulty;
        EXPECT_DOUBLE_EQ(mo->v, c.vit_start);
        const double acc = c.mode == mode_kind::challenge ? 0.006 : 0.002;
        EXPECT_DOUBLE_EQ(mo->acc_vit, acc);
    }
}

TEST_F(driver, the_child_track_never_runs_out_of_blocks) {
    moteur* mo = start_game({}, 1, mode_kind::child);
    ASSERT_EQ(mo->ordre_blocs.size(), 201u);
    EXPECT_EQ(mo->ordre_blocs.front(), 200);
    // Feed far past the 201 drawn blocks (at most 2,009 rows).
    mo->fin_crea_case = 0;
    for (int i = 0; i < 2500; ++i) {
        mo->hauteur_case = -2000;
        mo->feed_row();
        rt.world.each<case_>([](case_& c) {
            if (c.y == -2000) c.destroy();
        });
        rt.world.each<a_deplacer>([](a_deplacer& a) {
            if (a.y == -2000) a.destroy();
        });
        rt.world.sweep();
    }
    EXPECT_GT(mo->ordre_blocs.size(), 201u);
    EXPECT_EQ(mo->fin_crea_case, 0);
    for (int b : mo->ordre_blocs) {
        EXPECT_GE(b, 200);
        EXPECT_LE(b, 219);
    }
}

TEST_F(driver, an_order_shorter_than_the_set_up_is_never_read_past_its_end) {
    // Three rows where the set-up lays six: the cloud's row ends the feeding.
    moteur* mo = start_game({240, 241, 0});
    EXPECT_EQ(mo->fin_crea_case, 1);
    EXPECT_EQ(mo->ligne, 4);  // the start box's row and the three rows
    int boxes = 0;
    rt.world.each<case_>([&](case_&) { ++boxes; });
    EXPECT_EQ(boxes, 1 + 1 + 2 + 1);
    // An order without its cloud stops feeding where it ends, also while running.
    mo = start_game({240});
    EXPECT_EQ(mo->fin_crea_case, 1);
    start_run();
    step(100);
    EXPECT_EQ(mo->ligne, 2);
}
