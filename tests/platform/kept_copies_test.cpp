// The kept copies' book-keeping: a copy is worth making for a draw asked
// for frame after frame, the budget evicts the least recently drawn first
// (never one drawn in this frame), and idle copies are let go. The copies
// here hold no texture: only the accounts are under test.
#include <gtest/gtest.h>

#include "platform/sdl/kept_copies.h"

namespace {

plat::copy_key key(int texture, int w = 100, int alpha = 255) {
    plat::copy_key k;
    k.texture = texture;
    k.sw = k.sh = 64;
    k.w = k.h = w;
    k.alpha = alpha;
    return k;
}

constexpr std::size_t kib = 1024;

TEST(kept_copies, ADrawIsWorthACopyOnlyWhenAskedForInTheFramesBefore) {
    plat::kept_copies c;
    EXPECT_EQ(c.asked_before(key(1)), 0);
    EXPECT_EQ(c.asked_before(key(1)), 0) << "asked twice in one frame is not frame after frame";
    c.end_frame();
    EXPECT_EQ(c.asked_before(key(1)), 1);
    EXPECT_EQ(c.asked_before(key(2)), 0);
    c.end_frame();
    EXPECT_EQ(c.asked_before(key(1)), 2);
    // Another size, another fade or another angle is another draw.
    EXPECT_EQ(c.asked_before(key(1, 101)), 0);
    EXPECT_EQ(c.asked_before(key(1, 100, 254)), 0);
    plat::copy_key turned = key(1);
    turned.turn = 0;
    EXPECT_EQ(c.asked_before(turned), 0);
    c.end_frame();
    c.end_frame();  // a frame without it breaks the run
    EXPECT_EQ(c.asked_before(key(1)), 0);
}

TEST(kept_copies, TheBudgetEvictsTheLeastRecentlyDrawnButNeverThisFramesCopies) {
    plat::kept_copies c(100 * kib);
    c.keep(key(1), nullptr, 40 * kib, false);
    c.end_frame();
    c.keep(key(2), nullptr, 40 * kib, false);
    c.end_frame();
    ASSERT_NE(c.find(key(1)), nullptr);  // drawn again: now key 2 is the oldest
    EXPECT_TRUE(c.make_room(40 * kib));
    EXPECT_EQ(c.find(key(2)), nullptr);
    c.keep(key(3), nullptr, 40 * kib, false);
    EXPECT_EQ(c.bytes(), 80 * kib);
    // Keys 1 and 3 are both drawn in this frame: nothing may go.
    EXPECT_FALSE(c.make_room(40 * kib));
    EXPECT_EQ(c.size(), 2u);
    EXPECT_FALSE(c.make_room(101 * kib)) << "larger than the whole budget";
    c.end_frame();
    EXPECT_TRUE(c.make_room(100 * kib));
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(c.bytes(), 0u);
}

TEST(kept_copies, IdleCopiesAreLetGoAndClearForgetsEverything) {
    plat::kept_copies c;
    c.keep(key(1), nullptr, kib, false);
    c.keep(key(2), nullptr, kib, true);
    for (long f = 0; f < plat::kept_copies::idle_frames + 16; ++f) {
        ASSERT_NE(c.find(key(2)), nullptr) << "a copy drawn every frame stays, frame " << f;
        c.end_frame();
    }
    EXPECT_EQ(c.find(key(1)), nullptr);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.bytes(), kib);
    EXPECT_TRUE(c.find(key(2))->opaque);
    c.asked_before(key(3));
    c.clear();
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(c.bytes(), 0u);
    c.end_frame();
    EXPECT_EQ(c.asked_before(key(3)), 0) << "what was asked before the clear is forgotten";
}

TEST(kept_copies, ATextureReleasedTakesItsCopiesAndLeavesTheOthers) {
    plat::kept_copies c;
    c.keep(key(1), nullptr, kib, false);
    c.keep(key(1, 50), nullptr, 2 * kib, false);
    c.keep(key(1, 100, 128), nullptr, kib, false);
    c.keep(key(2), nullptr, 4 * kib, false);
    c.drop_texture(1);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.bytes(), 4 * kib);
    EXPECT_NE(c.find(key(2)), nullptr);
    c.drop_texture(3);
    EXPECT_EQ(c.size(), 1u);
}

}  // namespace
