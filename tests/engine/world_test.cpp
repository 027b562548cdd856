// The world's kind walks: each kind's members, descendants included, in
// creation order whatever order the kinds were created and first asked for in,
// through destruction, sweeping, freezing and screen changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/world.h"

namespace {

struct named : eng::entity {
    using lineage = eng::descends<named, eng::entity>;
    std::string name;
};
struct box : named { using lineage = eng::descends<box, named>; };
struct long_box : box { using lineage = eng::descends<long_box, box>; };
struct wide_long_box : long_box { using lineage = eng::descends<wide_long_box, long_box>; };
struct cloud : named { using lineage = eng::descends<cloud, named>; };
struct other_root : eng::entity { using lineage = eng::descends<other_root, eng::entity>; };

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

TEST_F(world_kinds, the_sweep_takes_the_dead_out_of_kinds_first_walked_after_their_class_was_seen) {
    make<box>("a");
    walk<box>();
    make<box>("b");  // its class's kinds are known: box, and box's own
    EXPECT_EQ(walk<named>(), "a b ");  // a kind list the class had not met
    w.first<box>()->destroy();
    w.sweep();
    make<cloud>("c");
    EXPECT_EQ(walk<named>(), "b c ");
    EXPECT_EQ(walk<box>(), "b ");
    EXPECT_EQ(w.count<named>(), 2);
}

// The drawing order kept from frame to frame against a whole sort every frame:
// larger depth first, ties in creation order, through creations, deaths,
// depth and visibility changes and freezing, a few or many in one frame.
TEST_F(world_kinds, the_drawing_order_follows_depth_then_creation_through_every_change) {
    static std::vector<const eng::entity*> drawn;
    struct painted : eng::entity {
        using lineage = eng::descends<painted, eng::entity>;
        void render() override { drawn.push_back(this); }
    };
    struct painted_cloud : painted { using lineage = eng::descends<painted_cloud, painted>; };
    std::mt19937 rng(14);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<eng::entity*> live;
    for (int frame = 0; frame < 400; ++frame) {
        // Some frames change one thing, some many, some nothing.
        const int changes = frame % 50 == 0 ? 60 : pick(4);
        for (int c = 0; c < changes; ++c) {
            const int what = live.empty() ? 0 : pick(6);
            eng::entity* e = live.empty() ? nullptr : live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))];
            if (what == 0 || what == 5) {
                eng::entity* n = pick(3) ? static_cast<eng::entity*>(w.create<painted>(0, 0)) : w.create<painted_cloud>(0, 0);
                n->depth = pick(5) * 10;  // few depths: many ties
                live.push_back(n);
            } else if (what == 1) {
                e->destroy();
            } else if (what == 2) {
                e->depth = pick(5) * 10;
            } else if (what == 3) {
                e->visible = !e->visible;
            } else if (pick(2)) {
                w.freeze<painted_cloud>();
            } else {
                w.activate<painted_cloud>();
            }
        }
        std::vector<const eng::entity*> want;
        w.all([&](const eng::entity& e) {
            if (!e.frozen() && e.visible) want.push_back(&e);
        });
        std::stable_sort(want.begin(), want.end(), [](const eng::entity* a, const eng::entity* b) { return a->depth > b->depth; });
        drawn.clear();
        w.run_renders();
        ASSERT_EQ(drawn, want) << "frame " << frame;
        // The dead are forgotten before the sweep frees them.
        live.erase(std::remove_if(live.begin(), live.end(), [](eng::entity* e) { return !e->alive(); }), live.end());
        w.sweep();
    }
}

// An entity of about N words, each word marked with a multiple of its id.
template <std::size_t N>
struct marked : eng::entity {
    using lineage = eng::descends<marked, eng::entity>;
    std::array<std::uint64_t, N> marks{};
};

template <std::size_t N>
marked<N>* make_marked(eng::world& world, std::vector<marked<N>*>& made) {
    auto* e = world.create<marked<N>>(0, 0);
    e->marks.fill(e->id * (N + 2));
    made.push_back(e);
    return e;
}

template <std::size_t N>
void check_marks(const std::vector<marked<N>*>& made) {
    for (const auto* e : made)
        for (std::uint64_t m : e->marks) ASSERT_EQ(m, e->id * (N + 2)) << "an entity of " << N << " words";
}

// Kept entity memory starts on a memory line.
bool on_a_line(const eng::entity* e) {
    return !eng::entity::keeps_memory || reinterpret_cast<std::uintptr_t>(e) % 64 == 0;
}

}  // namespace

// Entity memory is kept for the next entity of about its size: what comes and
// goes by the dozen never writes over what stays, and a block freed is taken
// again by the next one that fits it. Kept blocks start on a memory line;
// some sizes fill a slab with a piece left over, one is beyond what is kept.
TEST(world_memory, entities_of_every_size_keep_their_own_memory_through_churn) {
    using small = marked<1>;
    using large = marked<80>;
    using slab_filling = marked<430>;  // about 3.7 KiB: 17 in a slab, and a piece over
    using outsized = marked<520>;      // over 4 KiB: from the heap
    eng::world world;
    std::mt19937 rng(5);
    std::vector<small*> smalls;
    std::vector<large*> larges;
    std::vector<slab_filling*> fillers;
    std::vector<outsized*> outsizeds;
    auto check = [&] {
        check_marks(smalls);
        check_marks(larges);
        check_marks(fillers);
        check_marks(outsizeds);
    };
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 30; ++i) {
            switch (rng() % 6) {
            case 0:
            case 1: ASSERT_TRUE(on_a_line(make_marked(world, smalls))); break;
            case 2:
            case 3: ASSERT_TRUE(on_a_line(make_marked(world, larges))); break;
            case 4: ASSERT_TRUE(on_a_line(make_marked(world, fillers))); break;
            default: make_marked(world, outsizeds);
            }
        }
        check();
        // About half of each goes, swept as at the end of a frame.
        auto cull = [&](auto& v) {
            std::shuffle(v.begin(), v.end(), rng);
            for (std::size_t i = v.size() / 2; i < v.size(); ++i) world.destroy(v[i]);
            v.resize(v.size() / 2);
        };
        cull(smalls);
        cull(larges);
        cull(fillers);
        cull(outsizeds);
        world.sweep();
        check();
    }
    // What a large one left is taken by the next large one (a sanitised
    // build keeps freed memory away from reuse on purpose).
    if (!eng::entity::keeps_memory) GTEST_SKIP() << "entity memory goes to the heap under AddressSanitizer";
    large* last = larges.back();
    world.destroy(last);
    larges.pop_back();
    world.sweep();
    void* freed = last;
    EXPECT_EQ(static_cast<void*>(world.create<large>(0, 0)), freed);
    world.clear();
}
