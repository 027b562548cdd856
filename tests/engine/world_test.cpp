// The world's kind walks: each kind's members, descendants included, in
// creation order whatever order the kinds were created and first asked for in,
// through destruction, sweeping, freezing and screen changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

struct named : eng::entity {
    std::string name;
};
struct box : named {};
struct long_box : box {};
struct wide_long_box : long_box {};
struct cloud : named {};
struct other_root : eng::entity {};

eng::world w;

template <class T>
std::string walk() {
    std::string out;
    w.each<T>([&](T& e) { out += e.name + " "; });
    return out;
}

template <class T>
T* make(const char* name) {
    T* e = w.create<T>(0, 0);
    e->name = name;
    return e;
}

struct world_kinds : ::testing::Test {
    void SetUp() override { w.clear(); }
    void TearDown() override { w.clear(); }
};

TEST_F(world_kinds, a_walk_visits_its_kind_and_descendants_in_creation_order) {
    make<long_box>("a");
    walk<box>();  // the box list now exists; later entities join it at creation
    make<cloud>("b");
    make<box>("c");
    make<wide_long_box>("d");
    walk<long_box>();
    make<long_box>("e");
    struct case_ {
        std::string got, want;
    } cases[] = {
        {walk<named>(), "a b c d e "},  // first asked after every creation
        {walk<box>(), "a c d e "},
        {walk<long_box>(), "a d e "},
        {walk<wide_long_box>(), "d "},
        {walk<cloud>(), "b "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(w.count<box>(), 4);
    EXPECT_EQ(w.first<long_box>()->name, "a");
    EXPECT_EQ(w.first<other_root>(), nullptr);
}

TEST_F(world_kinds, destroyed_frozen_and_new_members_during_a_walk) {
    make<box>("a");
    auto* b = make<long_box>("b");
    const auto b_id = b->id;
    make<box>("c");
    std::string seen;
    w.each<box>([&](box& e) {
        seen += e.name;
        if (e.name == "a") {
            b->destroy();            // not visited later in the walk
            make<long_box>("new");  // created during the walk: not visited
        }
    });
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(walk<long_box>(), "new ");
    w.sweep();
    EXPECT_EQ(walk<box>(), "a c new ");
    EXPECT_EQ(w.size(), 3u);

    // Freezing a kind reaches its descendants; frozen members are skipped, not lost.
    w.freeze<box>();
    EXPECT_EQ(walk<named>(), "");
    EXPECT_EQ(w.first<box>(), nullptr);
    w.activate<long_box>();
    EXPECT_EQ(walk<box>(), "new ");
    w.activate<box>();
    EXPECT_EQ(walk<box>(), "a c new ");
    EXPECT_NE(w.find(w.first<long_box>()->id), nullptr);

    w.clear();
    EXPECT_EQ(walk<box>(), "");
    make<wide_long_box>("after");
    EXPECT_EQ(walk<box>(), "after ");
    EXPECT_EQ(w.find(b_id), nullptr);
}

}  // namespace
