// The pause control's cycle, the countdown, the still track, and the pause
// when the phone takes the game away.
#include <functional>

#include "../boxes/hold_fixture.h"
#include "run/bouton_pause.h"
#include "run/compteur.h"
#include "run/fenetre_score.h"
#include "run/fenetre_start_niveau.h"
#include "run/run_state.h"

using namespace marelle;

namespace {

// These tests drive the pause through its two entrances, the control on the screen and the loss of
// focus, and read the outcome from the pause flag, the score window and the countdown. A release
// on the control pauses a run, the next one swaps the window for a countdown, and the flag stays 1
// until that countdown has run out. Focus changes take effect when a frame is stepped, so the
// tests step after set_focus before they look.
struct pause_fixture : hold_fixture {
    // A press and a release on the pause control.
    void release_pause() {
        touch({{0, bouton_pause::place_x, bouton_pause::place_y}});
        lift_all();
    }
    int windows() { return rt.world.count<fenetre_score>(); }
    int countdowns() { return rt.world.count<compteur>(); }
    // Gives the height of the first box in world order on row 2 or later, and 0 if there is none.
    // Two readings can be compared as long as the same box comes first in both.
    double first_box_y() {
        double y = 0;
        bool seen = false;
        rt.world.each<case_>([&](case_& c) {
            // The walk goes on over the remaining boxes, so the flag is what keeps a later one
            // from replacing the first height.
            if (!seen && c.ligne >= 2) y = c.y, seen = true;
        });
        return y;
    }
    // Away for this many frames, then back.
    void away_for(int frames) {
        rt.set_focus(false);
        step(frames);
        rt.set_focus(true);
    }
};

TEST_F(pause_fixture, three_releases_pause_count_down_and_pause_again) {
    start_game({1, 1, 1, 0});
    start_run();
    step(20);
    struct expect {
        int pause, windows, countdowns;
    };
    // The middle row still expects the flag at 1: a countdown is part of the pause, and it takes
    // the place of the window.
    const expect after[] = {{1, 1, 0}, {1, 0, 1}, {1, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        release_pause();
        EXPECT_EQ(eg().pause, after[i].pause);
        EXPECT_EQ(windows(), after[i].windows);
        EXPECT_EQ(countdowns(), after[i].countdowns);
        // Ten frames are far fewer than the countdown's 90, so the third release falls while it is
        // still running.
        step(10);
    }
    EXPECT_EQ(count_events("pause"), 2);
}

TEST_F(pause_fixture, the_countdown_shows_3_2_1_for_30_frames_each_and_never_0) {
    start_game({1, 1, 1, 0});
    start_run();
    step(20);
    release_pause();
    release_pause();  // the countdown is created in this frame
    std::vector<int> shown;
    // Starts at 1 because the frame that created the countdown has already been played.
    int frames = 1;
    for (; frames < 200; ++frames) {
        // Fetched again in each frame, since the countdown disappears from the world when it ends.
        // It is read before the step, so the first value is the one shown in the frame of its
        // creation.
        compteur* c = rt.world.first<compteur>();
        if (!c) break;
        shown.push_back(c->c);
        step();
    }
    EXPECT_EQ(frames, 91);  // created in one frame, gone 90 frames later
    // The loop below reads 90 entries, so a shorter list has to stop the test here.
    ASSERT_EQ(shown.size(), 90u);
    // Whole-number division makes the steps: frames 0 to 29 give 3, frames 30 to 59 give 2, frames
    // 60 to 89 give 1.
    for (int f = 0; f < 90; ++f) EXPECT_EQ(shown[static_cast<std::size_t>(f)], 3 - f / 30) << f;
    EXPECT_EQ(eg().pause, 0);
    EXPECT_EQ(events("pause").back().find("\"why\":\"countdown\"") != std::string::npos, true);
}

TEST_F(pause_fixture, the_track_stands_still_while_paused_and_timers_go_on) {
    start_game({1, 1, 1, 0}, 5);
    start_run();
    step(30);
    release_pause();
    const double y = first_box_y();
    const double v = m()->v;
    step(fenetre_score::ad_delay);
    EXPECT_EQ(first_box_y(), y);
    // The speed is kept and not set to 0, so the stillness of the boxes must come from the pause
    // itself.
    EXPECT_EQ(m()->v, v);
    EXPECT_FALSE(lost());
    // The window's own timer ran meanwhile: the interstitial of level 5 showed.
    EXPECT_EQ(services.calls.back(), "ad_show_interstitial");
    release_pause();
    // The countdown takes 90 frames; one more lets the track move before the height is compared.
    step(91);
    EXPECT_GT(first_box_y(), y);
}

TEST_F(pause_fixture, an_interruption_pauses_a_run_in_play_as_the_control_would) {
    struct interruption_case {
        const char* what;
        mode_kind mode;
        bool started;
        int releases_before;  // releases of the pause control before going away
        int pause_away, windows_away;
        int countdowns_back;  // on return
    };
    // Two releases leave a countdown running and one leaves the window open; going away must end
    // with a single window in both cases. The child run pauses without a window and so counts down
    // by itself on return, while a run that has not started is not paused at all.
    const interruption_case cases[] = {
        {"a running challenge run", mode_kind::challenge, true, 0, 1, 1, 0},
        {"a challenge run counting down", mode_kind::challenge, true, 2, 1, 1, 0},
        {"a challenge run already paused", mode_kind::challenge, true, 1, 1, 1, 0},
        {"a running child run", mode_kind::child, true, 0, 1, 0, 1},
        {"a run waiting behind its start window", mode_kind::challenge, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_etat_global();
        eg().langue = langue_kind::anglais;
        rt.trace.clear_recorded();
        start_game({1, 1, 1, 0}, 5, c.mode);
        if (c.started) start_run();
        step(20);
        for (int i = 0; i < c.releases_before; ++i) release_pause();
        rt.set_focus(false);
        step();  // the last frame played: at its end the game leaves
        // Taken after the last frame played, so it is the height at which the track must still be
        // found on return.
        const double y = first_box_y();
        const long frame = rt.frame;
        EXPECT_TRUE(rt.away());
        EXPECT_EQ(eg().pause, c.pause_away);
        EXPECT_EQ(windows(), c.windows_away);
        EXPECT_EQ(countdowns(), 0);
        EXPECT_EQ(rt.world.count<fenetre_start_niveau>(), c.started ? 0 : 1);
        // Away, nothing is played: the window's advertisement timer stands.
        fenetre_score* w = rt.world.first<fenetre_score>();
        // The child run and the waiting run have no window; the 0 is then not compared.
        const int ad_timer = w ? w->timer[0] : 0;
        step(300);
        // The frame counter goes on while away, which shows that the steps were really made and
        // that the timer below stands still in spite of them.
        EXPECT_EQ(rt.frame, frame + 300);
        // The pointer from before the absence is still used here, which holds because nothing is
        // played while away and the window is not removed.
        if (w) { EXPECT_EQ(w->timer[0], ad_timer); }
        rt.set_focus(true);
        step();
        EXPECT_FALSE(rt.away());
        EXPECT_EQ(countdowns(), c.countdowns_back);
        // The child run is compared too: its countdown has just begun, so its track must not have
        // moved yet.
        if (c.pause_away) { EXPECT_EQ(first_box_y(), y); }
        EXPECT_EQ(eg().start, c.started ? 1 : 0);
        EXPECT_FALSE(lost());
        if (c.countdowns_back) {
            // One frame was already played since the return, so these 90 bring the countdown to
            // its end.
            step(90);
            EXPECT_EQ(eg().pause, 0);
        }
    }
}

TEST_F(pause_fixture, an_interruption_lifts_a_held_finger_by_the_release_rule) {
    play({"0003000", "U000000", "U000000"});
    case_tenue* b = box_at(4);
    touch({at(b, 0, 0, 0)});
    // The same touch again holds the finger down for a second frame, so the interruption meets a
    // finger in the middle of a hold and not a fresh press.
    touch({at(b, 0, 0, 0)});
    rt.set_focus(false);
    step();
    // Lifted short of its line, the box is lost; a lost run does not pause.
    EXPECT_EQ(name(of(b)), name(outcome::lost_relache));
    EXPECT_EQ(eg().pause, 0);
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(rt.fingers.held_count(), 0);
    rt.set_focus(true);
    step();
    // Return starts a countdown for a paused child run, but a lost run has nothing to resume.
    EXPECT_EQ(countdowns(), 0);
}

TEST_F(pause_fixture, away_and_back_before_a_frame_still_pauses_once) {
    start_game({1, 1, 1, 0});
    start_run();
    step(20);
    rt.set_focus(false);
    // No frame lies between the two calls, so focus is already back when the step handles the
    // interruption. The pause must survive that, although the game does not count as away.
    rt.set_focus(true);
    step();
    EXPECT_FALSE(rt.away());
    EXPECT_EQ(eg().pause, 1);
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(count_events("pause"), 1);
}

}  // namespace

namespace {

// The run's phases as its owner tells them, through the operations a player
// makes, with the pause control shown only while it can be used.
TEST_F(pause_fixture, the_run_state_walks_its_phases_and_shows_the_pause_control_only_in_play) {
    start_game({1, 1, 1, 1, 1, 0});
    ASSERT_NE(current_run(), nullptr);
    struct stage {
        const char* what;
        std::function<void()> act;
        run_phase phase;
        int pause_controls;  // unfrozen ones
    };
    const stage stages[] = {
        {"laid", [] {}, run_phase::waiting, 0},
        {"started", [&] { start_run(); }, run_phase::playing, 1},
        {"paused", [&] { release_pause(); }, run_phase::paused, 1},
        {"resumed", [&] { release_pause(); }, run_phase::counting_down, 1},
        {"counted", [&] { step(3 * compteur::frames_per_figure); }, run_phase::playing, 1},
        {"lost", [&] { current_run()->lose(6); }, run_phase::lost, 0},
    };
    for (const stage& s : stages) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(word(current_run()->phase()), std::string(word(s.phase)));
        EXPECT_EQ(rt.world.count<bouton_pause>(), s.pause_controls);
        EXPECT_EQ(current_run()->paused(), s.phase == run_phase::paused || s.phase == run_phase::counting_down);
    }
    EXPECT_EQ(count_events("lose"), 1);
    current_run()->lose(5);  // once only
    EXPECT_EQ(count_events("lose"), 1);
}

}  // namespace
