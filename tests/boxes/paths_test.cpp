// The chalk paths: carried under a finger that keeps to their course, won
// beyond their line, lost by an early lift or by sliding off, and the pending
// hold of a lift after the line.
#include "boxes/trace_frottement.h"
#include "effects/etoile_touch.h"
#include "hold_fixture.h"

using namespace marelle;

namespace {

struct path_kind {
    const char* kind;
    std::vector<std::string> rows;
    int lane;
    int hauteur;
    double line;  // the won line, above the origin
};

const path_kind kinds[] = {
    {"chemin_1", {"0000A00", "U000000", "U000000", "U000000"}, 5, 4, 400},
    {"chemin_2", {"0000J00", "U000000", "U000000"}, 5, 3, 240},
    {"chemin_3", {"00B0000", "U000000", "U000000", "U000000"}, 3, 4, 400},
    {"chemin_4", {"00K0000", "U000000", "U000000"}, 3, 3, 240},
};

}  // namespace

struct paths : hold_fixture {
    chemin* c = nullptr;
    double last_x = 0;
    double line_offset = 0;

    double won_line() const { return c->y - line_offset; }

    void take(const path_kind& k) {
        play(k.rows);
        line_offset = k.line;
        c = dynamic_cast<chemin*>(box_at(k.lane));
        ASSERT_NE(c, nullptr);
        ASSERT_STREQ(c->kind(), k.kind);
        ASSERT_EQ(c->hauteur, k.hauteur);
        last_x = c->x;
        touch({on_course(0, c->y)});
        ASSERT_EQ(c->touche, 1);
    }
    // Finger f placed so that its touch point is on the course at height ty
    // (or where it last was, once the course has left that height).
    eng::scripted_touch on_course(int f, double ty, double dx = 0) {
        double x = course_x(*c, ty);
        if (!std::isnan(x)) last_x = x;
        return {f, last_x + dx, ty - 30};
    }
    // Keeps finger 0's touch point at the height ty, on the course, until the
    // flag is set; checks the flag against the line in every frame.
    void hold_until_flag(double ty) {
        for (int i = 0; i < 400 && c->case_gagnee == 0; ++i) {
            touch({on_course(0, ty)});
            EXPECT_EQ(c->case_gagnee, ty < won_line() ? 1 : 0);
            ASSERT_EQ(c->touche, 1);
        }
        ASSERT_EQ(c->case_gagnee, 1);
        EXPECT_FALSE(lost());
    }
};

TEST_F(paths, a_still_finger_is_carried_past_the_line_and_wins_by_lifting_or_by_the_far_end_passing) {
    for (const auto& k : kinds)
        for (bool lift : {true, false}) {
            SCOPED_TRACE(std::string(k.kind) + (lift ? ", lifted" : ", held on"));
            take(k);
            const double ty = c->y;
            hold_until_flag(ty);
            EXPECT_TRUE(audio.looping.count("snd_freinage_1"));
            if (lift) {
                lift_all();
            } else {
                for (int i = 0; i < 400 && c->touche == 1; ++i) touch({on_course(0, ty)});
                // It is won when the touch point is beyond the far end, not before.
                EXPECT_LT(ty, c->y - 160.0 * k.hauteur + 80 + 60);
            }
            EXPECT_EQ(name(of(c)), name(outcome::won));
            EXPECT_EQ(c->touche, 2);
            EXPECT_EQ(audio.plays["snd_pas_releve"], 1);
            EXPECT_FALSE(audio.looping.count("snd_freinage_1"));
            auto prints = footprints(0);
            ASSERT_EQ(prints.size(), 1u);
            EXPECT_EQ(prints[0]->image_angle, 0);
            EXPECT_NEAR(prints[0]->y, ty, 1e-9);
        }
}

TEST_F(paths, a_lift_below_the_line_loses_and_one_beyond_it_wins_at_once) {
    struct lift_case {
        const char* what;
        double beyond;  // where the touch point is lifted: this far beyond the line (negative: short of it)
        outcome result;
        int end_prints;
    };
    const lift_case cases[] = {
        {"short of the line, never past it", -40, outcome::lost_relache, 0},
        {"just beyond the line", 1.5, outcome::won, 1},
    };
    for (const auto& k : kinds)
        for (const auto& lc : cases) {
            SCOPED_TRACE(std::string(k.kind) + ", " + lc.what);
            take(k);
            // Slid up along the course to the lifting point, 20 units a frame.
            for (int i = 0; i < 60; ++i) {
                double target = won_line() - lc.beyond;
                double ty = std::max(target, c->y - 20.0 * (i + 1));
                touch({on_course(0, ty)});
                if (ty == target) break;
            }
            // The box moves on in this frame and in the lift's own frame.
            const double lift_ty = won_line() + 2 * m()->v_dest - lc.beyond;
            touch({on_course(0, lift_ty)});
            lift_all();
            EXPECT_NEAR(won_line() - lift_ty, lc.beyond, 0.5);
            EXPECT_EQ(name(of(c)), name(lc.result));
            EXPECT_EQ(c->touche, 2);
            EXPECT_EQ(audio.plays["snd_pas_releve"], 1);
            EXPECT_EQ(static_cast<int>(footprints(0).size()), lc.end_prints);
            EXPECT_FALSE(audio.looping.count("snd_freinage_1"));
            if (lc.result != outcome::won) {
                EXPECT_EQ(lose_code(), 0);
            }
        }
}

TEST_F(paths, a_lift_after_the_line_and_back_below_it_waits_until_the_path_has_passed_the_point) {
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        take(k);
        hold_until_flag(c->y);
        // Slid back below the line, then lifted there.
        const double back = won_line() + 60;
        touch({on_course(0, back)});
        lift_all();
        EXPECT_EQ(name(of(c)), name(outcome::held));
        EXPECT_EQ(c->touche, 1);
        std::uint64_t sparkles = newest_id(), marks = newest_id();
        int frames = 0;
        for (; frames < 400 && c->touche == 1; ++frames) {
            lift_all();
            if (c->touche == 1) {
                EXPECT_EQ(created_since<etoile_touch>(sparkles), 1);
            }
        }
        EXPECT_GT(frames, 5);
        EXPECT_EQ(created_since<trace_frottement>(marks), 0);  // the rub timer stopped at the lift
        EXPECT_EQ(name(of(c)), name(outcome::won));
        EXPECT_EQ(audio.plays["snd_pas_releve"], 2);  // the lift, then the win
        EXPECT_EQ(footprints(0).size(), 1u);
    }
}

TEST_F(paths, sliding_off_the_course_loses_before_the_line_and_wins_after_it) {
    for (const auto& k : kinds)
        for (bool after : {false, true}) {
            SCOPED_TRACE(std::string(k.kind) + (after ? ", after the line" : ", before the line"));
            take(k);
            double ty = c->y - 40;
            touch({on_course(0, ty)});
            if (after) {
                hold_until_flag(ty);
            }
            for (int i = 0; i < 20 && c->touche == 1; ++i) touch({on_course(0, ty, 15.0 * (i + 1))});
            EXPECT_EQ(name(of(c)), name(after ? outcome::won : outcome::lost_sortie));
            EXPECT_EQ(static_cast<int>(footprints(0).size()), after ? 1 : 0);
            EXPECT_EQ(audio.plays["snd_pas_releve"], after ? 1 : 0);
        }
}

TEST_F(paths, chalk_rubs_off_5_frames_after_the_touch_then_every_10_while_held) {
    take(kinds[0]);
    std::uint64_t marks = newest_id();
    std::vector<int> at;
    for (int i = 1; i <= 40; ++i) {
        touch({on_course(0, c->y)});
        if (created_since<trace_frottement>(marks)) at.push_back(i);
    }
    EXPECT_EQ(at, (std::vector<int>{5, 15, 25, 35}));
}

TEST_F(paths, the_course_is_the_drawn_path_not_the_frame_of_its_image) {
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        take(k);
        // Level with the near end, two lanes towards the way the path leans:
        // inside the image's frame, off the chalk.
        const double lean = c->image_xscale < 0 ? 1 : -1;
        ASSERT_TRUE(c->hit(c->x + 160 * lean, c->y, /*force_bbox=*/true));
        touch({{0, c->x + 160 * lean, c->y - 30}});
        EXPECT_EQ(name(of(c)), name(outcome::lost_sortie));
    }
}

// A name's id is kept between lookups only for the registry it came from and
// while that registry holds the name under it.
TEST(sprite_names, an_id_kept_for_a_name_follows_the_registry_that_gave_it) {
    auto image = [](const char* name) {
        eng::sprite s;
        s.name = name;
        return s;
    };
    eng::runtime first;
    eng::set_current(&first);
    first.sprites.add(image("spr_a"));
    const int a_first = first.sprites.add(image("spr_case"));
    EXPECT_EQ(sprite_id("spr_case"), a_first);
    EXPECT_EQ(sprite_id("spr_case"), a_first);
    {
        eng::runtime second;  // numbers its images otherwise
        eng::set_current(&second);
        const int a_second = second.sprites.add(image("spr_case"));
        ASSERT_NE(a_second, a_first);
        EXPECT_EQ(sprite_id("spr_case"), a_second);
        // An image added meanwhile changes nothing for the name.
        second.sprites.add(image("spr_b"));
        EXPECT_EQ(sprite_id("spr_case"), a_second);
        // A name the registry lacks gets its placeholder, then keeps it.
        const int missing = sprite_id("spr_not_drawn");
        EXPECT_EQ(second.sprites.get(missing).name, "spr_not_drawn");
        EXPECT_EQ(sprite_id("spr_not_drawn"), missing);
    }
    eng::set_current(&first);
    EXPECT_EQ(sprite_id("spr_case"), a_first);
    eng::set_current(nullptr);
}
