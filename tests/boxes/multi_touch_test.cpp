// Several fingers at once: each held box follows its own finger, every way a
// finger goes away ends its hold by the release rule, another finger's fault
// does not end a hold, and a pause does not stop one.
#include "boxes/case_long.h"
#include "effects/etoile_touch.h"
#include "hold_fixture.h"

using namespace marelle;

namespace {
const std::vector<std::string> two_boxes = {"0020200", "U000000"};  // two case_2 in one step
}

struct multi_touch : hold_fixture {
    case_tenue *a = nullptr, *b = nullptr;
    // Both case_2 of the step taken together, by fingers fa and fb.
    void take_both(int fa, int fb) {
        play(two_boxes);
        a = box_at(3);
        b = box_at(5);
        ASSERT_TRUE(a && b);
        touch({at(a, fa, 0, 0), at(b, fb, 0, 0)});
        ASSERT_EQ(a->touche, 1);
        ASSERT_EQ(b->touche, 1);
        ASSERT_EQ(m()->ligne_a_toucher, 3);  // the step is complete while both are held
    }
};

TEST_F(multi_touch, each_box_follows_its_own_finger) {
    struct case_t {
        const char* what;
        int fa, fb;
    };
    for (auto [what, fa, fb] : {case_t{"fingers 0 and 1", 0, 1}, case_t{"fingers 3 and 2", 3, 2}}) {
        SCOPED_TRACE(what);
        take_both(fa, fb);
        // b's finger slides off its box; a's stays and goes on to its far cell.
        touch({at(a, fa, 0, -40), at(b, fb, 120, -40)});
        EXPECT_EQ(name(of(b)), name(outcome::lost_sortie));
        EXPECT_EQ(lose_code(), fb);
        EXPECT_EQ(a->touche, 1);
        touch({at(a, fa, 0, -100), at(b, fb, 120, -40)});
        EXPECT_EQ(a->case_gagnee, 1);
        touch({at(b, fb, 120, -40)});  // a's finger lifted
        EXPECT_EQ(a->validee, 1);
        EXPECT_EQ(count_events("lose"), 1);
    }
}

TEST_F(multi_touch, lifting_one_of_two_held_boxes_leaves_the_other_held_and_stops_the_slide_sound) {
    take_both(0, 1);
    EXPECT_TRUE(audio.looping.count("snd_freinage_1"));
    touch({at(a, 0, 0, -100), at(b, 1, 0, -100)});
    touch({at(a, 0, 0, -100)});
    EXPECT_EQ(b->validee, 1);
    EXPECT_EQ(a->touche, 1);
    EXPECT_FALSE(audio.looping.count("snd_freinage_1"));  // both boxes play the one sound
    touch({at(a, 0, 150, -100)});                          // off its cells after its flag
    EXPECT_EQ(a->validee, 1);
    EXPECT_FALSE(lost());
}

TEST_F(multi_touch, fingers_cancelled_at_once_each_end_their_hold_by_the_release_rule) {
    struct cancel_case {
        const char* what;
        double dy_a, dy_b;  // touch points above the origins when cancelled
        outcome now_a, now_b, later_a, later_b;
    };
    const cancel_case cases[] = {
        {"both in their far cells", -100, -100, outcome::won, outcome::won, outcome::won, outcome::won},
        {"one short of its line", -100, -20, outcome::won, outcome::lost_relache, outcome::won,
         outcome::lost_relache},
        {"both between their lines: they wait, then are won", -65, -65, outcome::held, outcome::held, outcome::won,
         outcome::won},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        take_both(0, 1);
        touch({at(a, 0, 0, c.dy_a), at(b, 1, 0, c.dy_b)});
        rt.fingers.cancel_all();  // as on a lost focus
        step();
        EXPECT_EQ(name(of(a)), name(c.now_a));
        EXPECT_EQ(name(of(b)), name(c.now_b));
        EXPECT_EQ(audio.plays["snd_pas_releve"], 2);
        run_out(a);
        run_out(b);
        EXPECT_EQ(name(of(a)), name(c.later_a));
        EXPECT_EQ(name(of(b)), name(c.later_b));
        EXPECT_NE(a->touche, 1);
        EXPECT_NE(b->touche, 1);
        if (c.later_b == outcome::lost_relache) {
            EXPECT_EQ(lose_code(), 1);
        }
    }
}

TEST_F(multi_touch, a_finger_number_lifted_and_taken_again_in_one_frame_ends_the_old_hold_where_it_was) {
    // case_3 held past its line; in one frame its finger goes away and a new
    // touch, far below the track, takes the same number.
    play({"0003000", "U000000", "U000000"});
    case_tenue* c = box_at(4);
    touch({at(c, 0, 0, 0)});
    touch({at(c, 0, 0, -260)});
    rt.fingers.touch_up(1000, c->x, c->y - 260 - 30);
    rt.fingers.touch_down(77, 700, 1350);
    step();
    EXPECT_EQ(name(of(c)), name(outcome::won));
    EXPECT_EQ(footprints(0).size(), 1u);
    EXPECT_NEAR(footprints(0)[0]->y, c->y - 260 - m()->v_dest, 10);
}

TEST_F(multi_touch, a_box_taken_by_a_new_touch_in_the_frame_its_number_was_freed_stays_held) {
    play({"0020000", "U000000"});
    case_tenue* c = box_at(3);
    touch({{0, 700, 1350}});  // far from the track: no fault
    rt.fingers.touch_up(1000, 700, 1350);
    rt.fingers.touch_down(77, c->x, c->y - 30);
    step();
    EXPECT_EQ(c->touche, 1);
    EXPECT_FALSE(lost());
    rt.fingers.touch_move(77, c->x, c->y - 100 - 30);
    step();
    rt.fingers.touch_up(77, c->x, c->y - 100 - 30);
    step();
    EXPECT_EQ(c->validee, 1);
    EXPECT_FALSE(lost());
}

TEST_F(multi_touch, a_run_lost_by_another_finger_leaves_a_held_path_to_its_own_outcome) {
    for (bool reaches_the_end : {true, false}) {
        SCOPED_TRACE(reaches_the_end ? "slid to its end" : "lifted early");
        play({"0000A00", "U000000", "U000000", "U000000"});
        auto* c = dynamic_cast<chemin*>(box_at(5));
        double x = c->x;
        touch({{0, x, c->y - 30}});
        touch({{0, x, c->y - 30}, {1, 700, 300}});  // bare ground near the track
        ASSERT_TRUE(lost());
        EXPECT_EQ(lose_code(), 1);
        EXPECT_EQ(c->touche, 1);
        // The track comes to rest; the finger slides up the course by itself.
        double ty = c->y;
        const double goal = reaches_the_end ? c->y - 420 : c->y - 200;
        for (int i = 0; i < 200 && c->touche == 1 && ty > goal; ++i) {
            ty -= 10;
            if (double cx = course_x(*c, ty); !std::isnan(cx)) x = cx;
            touch({{0, x, ty - 30}});
        }
        ASSERT_EQ(c->touche, 1);
        lift_all();
        EXPECT_EQ(c->touche, 2);
        EXPECT_EQ(c->validee, reaches_the_end ? 1 : 0);
        EXPECT_EQ(count_events("lose"), 1);  // only the first loss counts
    }
}

TEST_F(multi_touch, a_hold_keeps_checking_during_a_pause) {
    struct pause_case {
        const char* what;
        double flag_dy;  // where the finger goes before sliding off; 0: nowhere
        outcome result;
    };
    const pause_case cases[] = {
        {"slid off before its line", 0, outcome::lost_sortie},
        {"slid off after its line", -260, outcome::won},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play({"0003000", "U000000", "U000000"});
        case_tenue* b = box_at(4);
        touch({at(b, 0, 0, 0)});
        eg().pause = 1;
        const double y = b->y;
        std::uint64_t sparkles = newest_id();
        for (int i = 0; i < 10; ++i) {
            touch({at(b, 0, 0, 0)});
            EXPECT_EQ(created_since<etoile_touch>(sparkles), 1);
            EXPECT_GE(rt.view.x, -4);
            EXPECT_LT(rt.view.x, 0);
        }
        EXPECT_EQ(b->y, y);  // the track stands still
        if (c.flag_dy) touch({at(b, 0, 0, c.flag_dy)});
        touch({at(b, 0, 200, c.flag_dy)});
        EXPECT_EQ(name(of(b)), name(c.result));
        eg().pause = 0;
    }
}
