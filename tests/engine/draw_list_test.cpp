// The drawing kept from a step and shown between two steps: a moving entity
// slides from where it stood, one that follows the view stays put on the
// display while the view scrolls, a jump is shown at once, and what the game
// drew is shown as drawn at the step's end.
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "../support/shown_track.h"

namespace {

using test_support::moving_box;
using test_support::shown_rects;

struct follows_view : moving_box {
    using lineage = eng::descends<follows_view, moving_box>;
    void update() override { y = eng::rt().view.top + 300; }
};
struct scrolls_view : eng::entity {
    using lineage = eng::descends<scrolls_view, eng::entity>;
    double per_step = 0;
    void update() override { eng::rt().view.top += per_step; }
};

struct draw_list_test : ::testing::Test {
    eng::runtime r;
    shown_rects out;
    eng::draw_list list{r.world, &out};
    void SetUp() override {
        eng::set_current(&r);
        r.draw.set_backend(&list);
    }
    void TearDown() override { eng::set_current(nullptr); }
};

TEST_F(draw_list_test, an_entity_slides_between_where_it_stood_at_the_last_two_steps) {
    auto* b = r.world.create<moving_box>(100, 0);
    b->per_step = 12;
    r.step();
    r.step();  // drawn at 24, after 12
    struct {
        double at, y;
    } cases[] = {{0, 12}, {0.25, 15}, {0.5, 18}, {1, 24}, {-1, 12}, {2, 24}};
    for (auto c : cases) {
        list.show(c.at);
        ASSERT_EQ(out.y.size(), 1u);
        EXPECT_DOUBLE_EQ(out.y[0], c.y) << "at " << c.at;
        EXPECT_DOUBLE_EQ(out.x[0], 100);
    }
}

TEST_F(draw_list_test, the_first_step_and_a_jump_are_shown_where_they_are) {
    auto* b = r.world.create<moving_box>(0, 0);
    b->per_step = 5;
    r.step();
    list.show(0);
    EXPECT_DOUBLE_EQ(out.y.at(0), 5) << "no step before: nothing to slide from";
    r.step();
    b->y += eng::draw_list::jump;
    r.step();
    list.show(0);
    EXPECT_DOUBLE_EQ(out.y.at(0), 15 + eng::draw_list::jump) << "a jump is not slid";
}

TEST_F(draw_list_test, while_the_view_scrolls_what_follows_it_stays_put_and_the_rest_glides) {
    r.world.create<scrolls_view>(0, 0)->per_step = 20;
    r.world.create<follows_view>(0, 0);
    r.world.create<moving_box>(50, 600);  // lies still on the playfield
    r.step();
    r.step();  // view top 40, was 20
    list.show(0.5);
    ASSERT_EQ(out.y.size(), 2u);
    EXPECT_DOUBLE_EQ(out.y[0], 300) << "the window on the view";
    EXPECT_DOUBLE_EQ(out.y[1], 600 - 30) << "the playfield, half way between tops 20 and 40";
}

TEST_F(draw_list_test, a_shot_asked_for_shows_the_step_as_it_ended) {
    auto* b = r.world.create<moving_box>(0, 0);
    b->per_step = 8;
    r.step();
    r.step();
    list.show(0);
    EXPECT_FALSE(list.save_png("unused.png")) << "the backend below cannot save";
    EXPECT_DOUBLE_EQ(out.y.at(0), 16) << "drawn again as the step ended, for the shot";
}

}  // namespace
