// Losing a run: one loss per run, where the girl stands, what she says, the
// pointer, the retry arrow and what is saved.
#include <set>

#include "boxes/case_start.h"
#include "run/bouton_fleche_bas.h"
#include "run/fenetre_fille.h"
#include "run/pointeur_perdu.h"
#include "run/run_state.h"
#include "../support/game_fixture.h"

using namespace marelle;

// Puts a short run in play, makes it lose, and reads what the loss leaves behind: the girl, the
// pointer and the arrow in the world, the recorded events, the sounds and the stored scores.
// play() starts a level 1 game, lays the rows under test on the engine it gets back, and then
// starts the run. Most tests then call lose() with a fault code; one lets the rows pass unpressed,
// so that the track itself brings the loss. Values in eg() that a loss should save or use are set
// before it.
struct losing : game_fixture {
    void play(const std::vector<std::string>& rows, mode_kind mode = mode_kind::challenge) {
        moteur* mo = start_game({1, 0}, 1, mode);
        lay_rows(*mo, rows);
        start_run();
    }
};

TEST_F(losing, the_girl_stands_where_the_fault_puts_her) {
    struct place_case {
        const char* what;
        // Codes 0 to 3 double as the index of the faulty finger; 5 and 6 have no finger at fault,
        // so their fx and fy stay 0.
        int code;
        double fx, fy;  // the faulty finger
        double last_box_y;
        double girl_x, girl_y;
        bool pointer;
    };
    // Fingers at x 20 and 760 put the girl at 250 and 518, both 134 from the centre at 384, so she
    // keeps off the sides. For code 5 she stands 50 below the last box, 500 giving 550, but a box
    // at 100 gives 410 and not 150: a limit holds near the top.
    const place_case cases[] = {
        {"a wrong press near the top", 0, 384, 300, 0, 384, 850, true},
        {"a wrong press at the far left", 1, 20, 600, 0, 250, 530, true},
        {"a wrong press at the far right", 2, 760, 600, 0, 518, 530, true},
        {"a wrong press low down", 3, 384, 1000, 0, 384, 750, true},
        {"a step not pressed together", 5, 0, 0, 500, 384, 550, false},
        {"a step not pressed together, high", 5, 0, 0, 100, 384, 410, false},
        {"a missed box", 6, 0, 0, 0, 384, 800, false},
    };
    for (const auto& c : cases) {
        play({"0001000"});
        // No frame is stepped between placing the finger and losing, so the loss has to find the
        // position by the finger index in its code.
        if (c.code < 5) rt.fingers.set_exact({{c.code, c.fx, c.fy}});
        m()->derniere_case_touchee_y = c.last_box_y;
        current_run()->lose(c.code);
        auto* girl = rt.world.first<fenetre_fille>();
        ASSERT_NE(girl, nullptr) << c.what;
        EXPECT_EQ(girl->x, c.girl_x) << c.what;
        EXPECT_EQ(girl->y, c.girl_y) << c.what;
        auto* pointer = rt.world.first<pointeur_perdu>();
        EXPECT_EQ(pointer != nullptr, c.pointer) << c.what;
        if (pointer) {
            EXPECT_EQ(pointer->x, c.fx) << c.what;
            // The pointer is expected 30 below the finger: a press at y 300 shows it at 330.
            EXPECT_EQ(pointer->y, c.fy + 30) << c.what;
        }
        auto* arrow = rt.world.first<bouton_fleche_bas>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->x, 384);
        EXPECT_EQ(arrow->y, 900);
        // Codes 5 and 0 to 3 allow several expressions, so the image is checked for membership of
        // a set and not for one value.
        const std::set<int> expressions = c.code == 6 ? std::set<int>{2}
                                          : c.code == 5 ? std::set<int>{1, 3}
                                                        : std::set<int>{0, 4, 5};
        EXPECT_EQ(expressions.count(girl->image), 1u) << c.what;
    }
}

TEST_F(losing, the_remark_fits_the_fault_in_the_players_language) {
    struct remark_case {
        int code;
        erreur_kind e;
        langue_kind l;
        const char* text;
    };
    // For finger codes the remark follows erreur, whichever finger it was; codes 5 and 6 have a
    // remark of their own and run with erreur_kind::zero.
    const remark_case cases[] = {
        {0, erreur_kind::relache_trop_tot, langue_kind::francais, "Va jusqu'au bout de la case !"},
        {1, erreur_kind::relache_trop_tot, langue_kind::anglais, "Slide all the way to the end!"},
        {2, erreur_kind::relache_trop_tot, langue_kind::chinois, "要一直滑到格子尽头！"},
        {0, erreur_kind::sortie_chemin, langue_kind::francais, "Reste sur le chemin !"},
        {3, erreur_kind::sortie_chemin, langue_kind::anglais, "Stay on the path!"},
        {0, erreur_kind::sortie_chemin, langue_kind::chinois, "别滑出路线呀！"},
        {5, erreur_kind::zero, langue_kind::francais, "Touche ces cases en même temps !"},
        {5, erreur_kind::zero, langue_kind::anglais, "Touch these boxes at the same time!"},
        {5, erreur_kind::zero, langue_kind::chinois, "这些格子要同时踩才行！"},
        {6, erreur_kind::zero, langue_kind::francais, "T'as raté une case !"},
        {6, erreur_kind::zero, langue_kind::anglais, "You missed a box!"},
        {6, erreur_kind::zero, langue_kind::chinois, "你漏踩了一个格子！"},
    };
    for (const auto& c : cases) {
        eg().langue = c.l;
        play({"0001000"});
        eg().erreur = c.e;
        // Codes 5 and 6 are not finger indices, so min turns them into finger 3; codes 0 to 3 keep
        // their own.
        rt.fingers.set_exact({{std::min(c.code, 3), 384, 600}});
        current_run()->lose(c.code);
        auto* girl = rt.world.first<fenetre_fille>();
        EXPECT_EQ(text(girl->text, c.l), c.text);
    }
    // A wrong press draws one of four remarks, two of them on two lines.
    std::set<std::string> seen;
    eg().langue = langue_kind::anglais;
    // Sixty losses make a missing remark very unlikely: with four equally likely ones, the chance
    // is about 4 × 0.75^60, roughly one in eight million.
    for (int i = 0; i < 60; ++i) {
        play({"0001000"});
        rt.fingers.set_exact({{0, 384, 600}});
        current_run()->lose(0);
        seen.insert(text(rt.world.first<fenetre_fille>()->text, langue_kind::anglais));
    }
    // Comparing whole sets fails on a missing remark and on an unexpected fifth alike. The \r\n is
    // a line break inside the remark.
    const std::set<std::string> four = {"Missed!\r\nGo buy yourself some glasses!", "Ha! Ha!\r\nYou'll never make it! ^^",
                                        "Where do you think\r\nyou're going???", "Missed! :)"};
    EXPECT_EQ(seen, four);
}

TEST_F(losing, several_faults_in_one_frame_lose_once) {
    play({"0010100", "0001000"});
    // Nobody presses: both boxes of the first row pass their miss line together.
    for (int i = 0; i < 600 && !lost(); ++i) step();
    ASSERT_TRUE(lost());
    // Thirty more frames give a second loss, window or sound the time to show up before the counts
    // are taken.
    step(30);
    EXPECT_EQ(count_events("lose"), 1);
    EXPECT_NE(events("lose")[0].find("\"code\":6"), std::string::npos);
    EXPECT_EQ(rt.world.count<fenetre_fille>(), 1);
    EXPECT_EQ(audio.plays["snd_mort"], 1);
}

TEST_F(losing, a_loss_slows_the_track_to_rest_and_saves_the_level) {
    eg().nbre_etoiles[1] = 2;
    eg().score_max[1] = 7;
    play({"0001000", "0001000"});
    step(3);
    current_run()->lose(6);
    // Read after lose(), so the slowing is measured from the speed the loss itself leaves. It must
    // be above zero, or the strict comparison below could not hold.
    const double v_at_loss = m()->v;
    step(40);
    // Falling under a thousandth in 40 frames means losing about 16% of the speed per frame on
    // average.
    EXPECT_LT(m()->v, v_at_loss * 0.001);
    EXPECT_LT(m()->v_dest, 0.2);
    // The keys end in the level number, 1 here because play() starts level 1, and the store holds
    // the numbers as text.
    EXPECT_EQ(store.values[std::make_pair("score", "nbre_etoiles1")], "2");
    EXPECT_EQ(store.values[std::make_pair("score", "challenge1")], "7");
    // A fault after the loss changes nothing.
    current_run()->lose(5);
    EXPECT_EQ(count_events("lose"), 1);
}

TEST_F(losing, a_child_loss_saves_the_child_best_even_when_this_run_was_not_the_best) {
    eg().score_child_max = 42;
    play({"0001000"}, mode_kind::child);
    current_run()->lose(6);
    // This run scored nothing near 42, so finding 42 shows that the best is saved and not the
    // current score.
    EXPECT_EQ(store.values[std::make_pair("score", "child")], "42");
    EXPECT_EQ(store.values.count(std::make_pair("score", "nbre_etoiles1")), 0u);
}

TEST_F(losing, the_retry_arrow_restarts_the_run_screen_after_the_fly_out) {
    play({"0001000"});
    current_run()->lose(6);
    auto* arrow = rt.world.first<bouton_fleche_bas>();
    touch({{0, arrow->x, arrow->y}});
    EXPECT_EQ(arrow->image_index, 1);
    lift_all();
    EXPECT_EQ(eg().derniere_partie_perdu, 1);
    // rt.frame has already moved past the frame just played, so the release happened in frame
    // rt.frame - 1; the restart is measured the same way.
    const long released = rt.frame - 1;
    long restarted = -1;
    for (int i = 0; i < 80 && restarted < 0; ++i) {
        // Remembering the size before the step limits the search to records made in this one
        // frame, which dates the restart exactly.
        const auto before = rt.trace.recorded().size();
        step();
        for (auto k = before; k < rt.trace.recorded().size(); ++k)
            if (rt.trace.recorded()[k].find("\"name\":\"game\"") != std::string::npos) restarted = rt.frame - 1;
    }
    // Three frames to the fly-out, forty more to the restart.
    EXPECT_EQ(restarted, released + 3 + 40);
    // The new run is set up but not started: the loss flag is cleared, premiere_partie marks a
    // retry, and start waits for the player.
    EXPECT_EQ(m()->mort, 0);
    EXPECT_EQ(eg().premiere_partie, 1);
    EXPECT_EQ(eg().start, 0);
    // The new run springs into place and rests at the top after its fly-in.
    step(60);
    EXPECT_EQ(rt.view.top, 0);
    EXPECT_EQ(rt.world.count<case_start>(), 1);
}
