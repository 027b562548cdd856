// The runtime's contract: the order of a frame's stages, timers, creation and
// destruction during a frame, freezing, screen changes, hit tests, fingers and
// the escaping of JSON texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "platform/null/null_draw.h"

namespace {

// Shared by the recorders of a whole test run, so SetUp empties it. It sits at namespace scope
// because the classes local to the tests cannot capture a variable of the test function. Entries
// read "name:stage" in the order in which the hooks ran.
std::vector<std::string> journal;

struct recorder : eng::entity {
    using lineage = eng::descends<recorder, eng::entity>;
    // Read when a hook runs, not at creation, so a test may set it after create() as long as that
    // is before the next step.
    std::string name;
    void early_update() override { journal.push_back(name + ":early"); }
    void on_timer(int t) override { journal.push_back(name + ":timer" + std::to_string(t)); }
    void on_press() override { journal.push_back(name + ":press"); }
    void on_release() override { journal.push_back(name + ":release"); }
    void on_release_anywhere() override { journal.push_back(name + ":release_anywhere"); }
    void update() override { journal.push_back(name + ":update"); }
    void late_update() override { journal.push_back(name + ":late"); }
    void render() override { journal.push_back(name + ":render"); }
};

// Gives each test its own runtime, makes it the one eng::rt() returns, and registers one square
// sprite. Entities and screens created in a test die with it; only the journal outlives the
// fixture.
struct runtime_fixture : ::testing::Test {
    eng::runtime rt;
    plat::null_draw draw;
    // No sprite has this number: valid(-1) is false, and find() gives -1 for an unknown name.
    int square = -1;

    void SetUp() override {
        eng::set_current(&rt);
        rt.draw.set_backend(&draw);
        journal.clear();
        // The origin is the middle of the 20 x 20 image, so an entity at (100, 100) lies under a
        // touch at (100, 100).
        square = rt.sprites.add(solid("square", 20, 20, 10, 10));
    }
    // The runtime is destroyed with the fixture, so the current pointer must not go on naming it.
    void TearDown() override { eng::set_current(nullptr); }

    static eng::sprite solid(const char* name, int w, int h, double ox, double oy) {
        eng::sprite s;
        s.name = name;
        s.width = w;
        s.height = h;
        s.origin_x = ox;
        s.origin_y = oy;
        s.collision = eng::collision_kind::precise;
        // One bit a pixel, each row padded to whole bytes: 20 pixels take (20 + 7) / 8 = 3 bytes,
        // so 20 rows take 60. Filling with 0xFF sets the padding bits too.
        s.stride = (w + 7) / 8;
        s.mask.assign(static_cast<std::size_t>(s.stride * h), 0xFF);
        return s;
    }
};

TEST_F(runtime_fixture, one_frame_runs_its_stages_in_order) {
    auto* a = rt.world.create<recorder>(100, 100);
    a->name = "a";
    a->sprite_index = square;
    // At 1 the timer reaches 0 in the very next step, which puts its hook in the one frame
    // examined.
    a->timer[3] = 1;
    // Down and up both come before the step, so a single frame has to report the press and the
    // release.
    rt.fingers.touch_down(eng::fingers::mouse_id, 100, 100);
    rt.fingers.touch_up(eng::fingers::mouse_id, 100, 100);
    rt.step();
    const std::vector<std::string> want = {"a:early",  "a:timer3", "a:press", "a:release", "a:release_anywhere",
                                           "a:update", "a:late",   "a:render"};
    EXPECT_EQ(journal, want);
}

TEST_F(runtime_fixture, hooks_a_base_class_declares_run_for_its_descendants_in_creation_order) {
    // Each stage walks only the classes with a hook of their own or from a
    // base; those without one, created among them, change nothing.
    // (GCC takes a local class's lineage, read only by the world's templates, for unused.)
    struct leaf : recorder { using lineage [[maybe_unused]] = eng::descends<leaf, recorder>; };
    // Stays inside the view during the first step and so adds nothing to the list compared there.
    struct leaver : eng::entity {
        using lineage [[maybe_unused]] = eng::descends<leaver, eng::entity>;
        void on_leave_screen() override { journal.push_back("leaver:left"); }
    };
    struct leaver_leaf : leaver { using lineage [[maybe_unused]] = eng::descends<leaver_leaf, leaver>; };
    // Generic because the entities have different classes. All get the same sprite and place, so
    // one touch hits a, b and c together, and each is expected to get the press.
    auto make = [&](auto* e, const char* name) {
        e->name = name;
        e->sprite_index = square;
    };
    make(rt.world.create<recorder>(100, 100), "a");
    rt.world.create<eng::entity>(100, 100)->sprite_index = square;
    make(rt.world.create<leaf>(100, 100), "b");
    rt.world.create<eng::entity>(100, 100)->sprite_index = square;
    make(rt.world.create<recorder>(100, 100), "c");
    auto* gone = rt.world.create<leaver_leaf>(100, 100);
    gone->sprite_index = square;
    rt.fingers.touch_down(eng::fingers::mouse_id, 100, 100);
    rt.fingers.touch_up(eng::fingers::mouse_id, 100, 100);
    rt.step();
    std::vector<std::string> want;
    // The outer loop is the stage: every entity finishes a stage before the next stage begins. No
    // timer is set, so "timer" is not among them.
    for (const char* stage : {"early", "press", "release", "release_anywhere", "update", "late", "render"})
        for (const char* name : {"a", "b", "c"}) want.push_back(std::string(name) + ":" + stage);
    EXPECT_EQ(journal, want);

    journal.clear();
    // Far left of the view, so the next step sees it leave. The hook is declared only in the base,
    // leaver, and must still be found for leaver_leaf.
    gone->x = -1000;
    rt.step();
    // Counted instead of comparing the whole journal, since a, b and c write their own entries in
    // this step too.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "leaver:left"), 1);
}

TEST_F(runtime_fixture, a_timer_fires_when_it_goes_from_one_to_zero) {
    struct counter : eng::entity {
        using lineage [[maybe_unused]] = eng::descends<counter, eng::entity>;
        // Frames count from 0, so -1 can only mean that the timer never fired.
        long fired_at = -1;
        void on_timer(int) override { fired_at = eng::rt().frame; }
    };
    auto* c = rt.world.create<counter>(0, 0);
    c->timer[0] = 3;
    auto* stopped = rt.world.create<counter>(0, 0);
    // Left alone it would fire in frame 1: 2 to 1 in frame 0, then 1 to 0.
    stopped->timer[5] = 2;
    rt.step();
    stopped->timer[5] = 0;  // setting 0 stops a timer without running it
    for (int i = 0; i < 5; ++i) rt.step();
    EXPECT_EQ(c->fired_at, 2);  // frames 0, 1, 2 count 3, 2, 1 down to 0
    EXPECT_EQ(stopped->fired_at, -1);
}

TEST_F(runtime_fixture, a_timer_hook_acts_on_the_timers_after_it_in_the_same_frame) {
    // Each case: the timers set at the start, what timer `when`'s hook does,
    // and the timers that fire in the first three frames, "frame:timer".
    struct hooked : eng::entity {
        using lineage [[maybe_unused]] = eng::descends<hooked, eng::entity>;
        int when = 0;
        // A plain function pointer: the lambdas in the table capture nothing and get the entity as
        // their argument.
        void (*act)(hooked&) = nullptr;
        // The runtime is shared by the cases and its frame number runs on, so firings are noted
        // relative to the frame in which the case began.
        long start = 0;
        std::vector<std::string>* fired = nullptr;
        void on_timer(int t) override {
            fired->push_back(std::to_string(eng::rt().frame - start) + ":" + std::to_string(t));
            // In the last case `when` is -1, which matches no timer, and there is no act to call.
            if (t == when && act) act(*this);
        }
    };
    // The timers are walked in rising order, once a frame. If timer 1 sets timer 4 to 2, the walk
    // still reaches 4 in that frame and takes it to 1, so it fires in frame 1. If timer 5 sets
    // timer 2 to 1, the walk is already past 2, which also fires in frame 1. Timer 0 setting
    // itself to 2 is not counted again in frame 0 and fires in frame 2.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> set;  // timer, frames
        int when;
        void (*act)(hooked&);
        std::vector<std::string> want;
    } cases[] = {
        {"a later timer set to 1 fires at once", {{2, 1}}, 2, [](hooked& h) { h.timer[5] = 1; }, {"0:2", "0:5"}},
        {"an earlier one waits for the next frame", {{5, 1}}, 5, [](hooked& h) { h.timer[2] = 1; }, {"0:5", "1:2"}},
        {"a later one stopped does not fire", {{1, 1}, {4, 1}}, 1, [](hooked& h) { h.timer[4] = 0; }, {"0:1"}},
        {"a later one put off fires later", {{1, 1}, {4, 1}}, 1, [](hooked& h) { h.timer[4] = 2; }, {"0:1", "1:4"}},
        {"destroyed, its other timers stop", {{1, 1}, {3, 1}}, 1, [](hooked& h) { h.destroy(); }, {"0:1"}},
        {"frozen, its other timers wait", {{1, 1}, {3, 1}}, 1, [](hooked& h) { eng::rt().world.freeze<hooked>(); },
         {"0:1"}},
        {"its own timer set again runs again", {{0, 1}}, 0, [](hooked& h) { h.timer[0] = 2; }, {"0:0", "2:0"}},
        {"timers due together fire in order", {{7, 1}, {3, 1}, {9, 2}}, -1, nullptr, {"0:3", "0:7", "1:9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> fired;
        auto* h = rt.world.create<hooked>(0, 0);
        h->when = c.when;
        h->act = c.act;
        h->start = rt.frame;
        h->fired = &fired;
        for (auto [t, frames] : c.set) h->timer[static_cast<std::size_t>(t)] = frames;
        for (int f = 0; f < 3; ++f) rt.step();
        EXPECT_EQ(fired, c.want);
        // The frozen case leaves its entity asleep, and class-wide calls such as count() pass over
        // frozen ones, so it is woken before being destroyed.
        rt.world.activate<hooked>();
        rt.world.destroy_all<hooked>();
        // Sweeps the dead entity while `fired`, to which it holds a pointer, still exists, and
        // leaves the next case a world without it.
        rt.step();
    }
}

TEST_F(runtime_fixture, entities_created_in_the_updates_update_in_the_same_frame_and_dead_ones_take_no_part) {
    struct child : recorder { using lineage [[maybe_unused]] = eng::descends<child, recorder>; };
    struct parent : recorder {
        using lineage [[maybe_unused]] = eng::descends<parent, recorder>;
        void update() override {
            recorder::update();
            if (eng::rt().frame == 0) {
                auto* c = eng::rt().world.create<child>(0, 0);
                c->name = "child";
            }
        }
    };
    auto* p = rt.world.create<parent>(0, 0);
    p->name = "parent";
    auto* doomed = rt.world.create<recorder>(0, 0);
    doomed->name = "doomed";
    struct killer : eng::entity {
        using lineage [[maybe_unused]] = eng::descends<killer, eng::entity>;
        eng::entity* victim = nullptr;
        // The killer is created after its victim and updates run in creation order, so the victim
        // has already updated when this runs.
        void update() override { victim->destroy(); }
    };
    // Destroyed after its own update: dead from then on, it misses the rest.
    rt.world.create<killer>(0, 0)->victim = doomed;
    rt.step();
    auto has = [](const std::string& s) { return std::find(journal.begin(), journal.end(), s) != journal.end(); };
    EXPECT_TRUE(has("child:update"));
    EXPECT_TRUE(has("doomed:update"));
    EXPECT_FALSE(has("doomed:late"));
    EXPECT_FALSE(has("doomed:render"));
    EXPECT_EQ(rt.world.count<child>(), 1);
    // The parent, its child and the killer remain.
    EXPECT_EQ(rt.world.size(), 3u);  // swept at the end of the frame
}

TEST_F(runtime_fixture, a_frozen_entity_is_hidden_and_stopped_until_activated) {
    struct frozen_kind : recorder { using lineage [[maybe_unused]] = eng::descends<frozen_kind, recorder>; };
    auto* f = rt.world.create<frozen_kind>(100, 100);
    f->name = "f";
    f->sprite_index = square;
    // Due in the first step, but a frozen entity's timers do not count down, so it fires in the
    // first step after activation instead.
    f->timer[0] = 1;
    rt.world.freeze<frozen_kind>();
    rt.fingers.touch_down(eng::fingers::mouse_id, 100, 100);
    rt.step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rt.world.count<frozen_kind>(), 0);
    rt.world.activate<frozen_kind>();
    rt.step();
    EXPECT_EQ(journal.front(), "f:early");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "f:timer0"), journal.end());
}

TEST_F(runtime_fixture, a_screen_change_requested_mid_frame_happens_at_its_end) {
    std::vector<std::string> created;
    // The first callback fills the screen's world; the second notes its name, so `created` tells
    // which screens were entered and in what order.
    rt.screens.add({0, "first", [&] { rt.world.create<recorder>(0, 0)->name = "first"; }, [&] { created.push_back("first"); }});
    rt.screens.add({1, "second", [&] { rt.world.create<recorder>(0, 0)->name = "second"; }, [&] { created.push_back("second"); }});
    rt.screens.go_to("first");
    // go_to() only files the request. A step carries it out at its end; here apply() does so
    // without running a frame.
    rt.screens.apply(rt.world, rt.trace);
    struct mover : recorder {
        using lineage [[maybe_unused]] = eng::descends<mover, recorder>;
        void update() override {
            recorder::update();
            eng::rt().screens.next();
        }
    };
    rt.world.create<mover>(0, 0)->name = "mover";
    journal.clear();
    // The mover was created after the first screen's recorder, so its render is the last entry of
    // the old frame.
    rt.step();
    // The whole old frame ran, render included, before the change.
    EXPECT_EQ(journal.back(), "mover:render");
    EXPECT_EQ(rt.screens.current(), "second");
    EXPECT_EQ(created, (std::vector<std::string>{"first", "second"}));
    // Only the second screen's recorder: the change removed both the first screen's recorder and
    // the mover.
    EXPECT_EQ(rt.world.size(), 1u);
    EXPECT_FALSE(rt.screens.go_to("nowhere"));
}

TEST_F(runtime_fixture, precise_hit_test_follows_scale_mirror_and_angle) {
    // An L: a 40 x 10 bar along the top, origin at the top-left pixel.
    eng::sprite l = solid("ell", 40, 40, 0, 0);
    // solid() sets every bit, so the mask is cleared before the L is drawn into it. The leftmost
    // pixel is a byte's highest bit: x = 9 is byte 1, bit 0x80 >> 1 = 0x40.
    std::fill(l.mask.begin(), l.mask.end(), 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (y < 10 || x < 10) l.mask[static_cast<std::size_t>(y * l.stride + x / 8)] |= 0x80 >> (x % 8);
    const int id = rt.sprites.add(l);
    struct hit_case {
        const char* what;
        eng::placement p;
        double px, py;
        bool hit;
    };
    // A point is taken back to an image pixel. At scale 2, 175 is 75 from the origin, pixel 37.5,
    // inside the bar; 181 gives 40.5, past its end at 40. Mirroring comes before turning: pixel
    // (35, 5) mirrored is (-35, 5), and a quarter turn counterclockwise brings it to (5, 35), the
    // point (105, 135).
    const hit_case cases[] = {
        {"unturned bar", {100, 100, 1, 1, 0, 0}, 135, 105, true},
        {"unturned hole", {100, 100, 1, 1, 0, 0}, 130, 130, false},
        {"mirrored: the bar runs left", {100, 100, -1, 1, 0, 0}, 65, 105, true},
        {"mirrored: nothing right", {100, 100, -1, 1, 0, 0}, 135, 105, false},
        {"turned 90 ccw: the bar runs up", {100, 100, 1, 1, 90, 0}, 105, 65, true},
        {"turned 90 ccw: not right", {100, 100, 1, 1, 90, 0}, 135, 105, false},
        {"mirrored and turned 90: the bar runs down", {100, 100, -1, 1, 90, 0}, 105, 135, true},
        {"scaled twice", {100, 100, 2, 2, 0, 0}, 175, 115, true},
        {"scaled twice, past the bar's end", {100, 100, 2, 2, 0, 0}, 181, 105, false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt.sprites.hit(id, c.p, c.px, c.py), c.hit) << c.what;
    // A bounding-box test of the same L fills its hole.
    EXPECT_TRUE(rt.sprites.hit(id, {100, 100, 1, 1, 0, 0}, 130, 130, true));
}

TEST_F(runtime_fixture, a_sprite_added_again_under_its_name_replaces_it_and_keeps_its_number) {
    const std::size_t n = rt.sprites.size();
    // Whoever keeps something made from a sprite can compare stamps to learn that it is out of
    // date, since the sprite's number stays the same.
    const auto stamp = rt.sprites.stamp();
    const int other = rt.sprites.add(solid("other", 8, 8, 0, 0));
    EXPECT_EQ(other, static_cast<int>(n));
    // What was looked up before stays good for the new image; what was kept of the old one is not.
    EXPECT_EQ(rt.sprites.add(solid("square", 30, 30, 15, 15)), square);
    EXPECT_EQ(rt.sprites.size(), n + 1);
    EXPECT_EQ(rt.sprites.get(square).width, 30);
    EXPECT_NE(rt.sprites.stamp(), stamp);
    EXPECT_EQ(rt.sprites.find("other"), other);
    EXPECT_EQ(rt.sprites.find("nothing"), -1);
    EXPECT_TRUE(rt.sprites.valid(other));
    EXPECT_FALSE(rt.sprites.valid(other + 1));
    EXPECT_FALSE(rt.sprites.valid(-1));
}

TEST_F(runtime_fixture, points_far_outside_any_image_miss_it) {
    // 3e9 does not fit a 32-bit int, and converting an out-of-range double to an integer is
    // undefined in C++, so such points must be ruled out beforehand. NaN fails every ordered
    // comparison, so a test for "outside" alone would let it through. The turned placement mixes x
    // and y, so one bad coordinate spoils both.
    const double far[] = {3e9, -3e9, 1e308, -1e308, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (double v : far)
        for (const eng::placement& p : {eng::placement{100, 100, 1, 1, 0, 0}, eng::placement{100, 100, 0.5, 2, 30, 0}}) {
            EXPECT_FALSE(rt.sprites.hit(square, p, v, 100)) << v;
            EXPECT_FALSE(rt.sprites.hit(square, p, 100, v)) << v;
            EXPECT_FALSE(rt.sprites.hit(square, p, v, v)) << v;
        }
}

TEST(fingers, a_new_touch_takes_the_lowest_free_number_and_cancel_lifts_all) {
    eng::fingers f;
    f.touch_down(11, 1, 1);
    f.touch_down(12, 2, 2);
    f.touch_down(13, 3, 3);
    f.touch_up(12, 2, 2);
    f.end_frame();
    f.touch_down(14, 4, 4);  // takes number 1, freed by touch 12
    EXPECT_TRUE(f[1].held);
    EXPECT_TRUE(f[1].down);
    EXPECT_EQ(f[1].x, 4);
    // Gets number 3, the last one: touches 11, 14 and 13 hold 0, 1 and 2.
    f.touch_down(15, 5, 5);
    f.touch_down(16, 6, 6);  // a fifth finger has no number
    EXPECT_EQ(f.held_count(), 4);
    f.end_frame();
    f.touch_move(11, 50, 60);
    // Brings no positions of its own, so each finger is lifted where it last was.
    f.cancel_all();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(f[i].held) << i;
        EXPECT_TRUE(f[i].up) << i;
    }
    EXPECT_EQ(f[0].x, 50);  // a lifted finger keeps its last position
    EXPECT_EQ(f[0].y, 60);
}

TEST(fingers, positions_far_off_the_display_are_kept_within_reach) {
    eng::fingers f;
    const double r = eng::fingers::reach;
    // Names the finger numbers 0 and 1 directly, so touch 20 below takes number 2.
    f.set_exact({{0, 3e9, -3e9}, {1, std::numeric_limits<double>::infinity(), 12}});
    f.touch_down(20, -1e308, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(f[0].x, r);
    EXPECT_EQ(f[0].y, -r);
    EXPECT_EQ(f[1].x, r);
    EXPECT_EQ(f[1].y, 12);
    EXPECT_EQ(f[2].x, -r);
    // NaN has no nearest end of the range; it is stored as -reach, so later arithmetic gets a
    // finite number.
    EXPECT_EQ(f[2].y, -r);
    f.touch_move(20, 5e9, 700);
    EXPECT_EQ(f[2].x, r);
    EXPECT_EQ(f[2].y, 700);
    f.touch_up(20, -5e9, 2e9);
    EXPECT_EQ(f[2].x, -r);
    EXPECT_EQ(f[2].y, r);
}

}  // namespace

namespace {
// Every glyph 10 units wide; the space is only an advance.
eng::font even_font() {
    eng::font f;
    f.name = "even";
    f.ascent = 8;
    f.descent = -2;
    // Walks a char32_t string so that each CJK character is one code point, not several bytes.
    for (char32_t c : std::u32string(U"abcdefghijklmnopqrstuvwxyz一二三四五六七")) f.glyphs[c] = {0, 0, 8, 8, 0, -8, 10};
    f.glyphs[U' '] = {0, 0, 0, 0, 0, 0, 10};
    return f;
}
// The glyphs on each line, top to bottom.
std::vector<int> line_lengths(const std::vector<eng::placed_glyph>& placed) {
    std::vector<int> out;
    // Lower than any line, so the first glyph opens a line and out.back() is never called on an
    // empty vector. A line is recognised by its change of y, which needs the glyphs in line order
    // and at equal height, as even_font() makes them.
    double last_y = -1e9;
    for (const auto& p : placed) {
        if (p.y != last_y) out.push_back(0);
        last_y = p.y;
        ++out.back();
    }
    return out;
}
}  // namespace

TEST(text_layout, wrapped_lines_are_balanced_within_the_wrap_width) {
    struct layout_case {
        const char* text;
        double wrap;
        std::vector<int> lines;
    };
    // Spaces take up width but leave no glyph to count. The first text is 17 characters, 170 wide.
    // Greedy filling would put 140 on the first line and 20 on the second; balanced, they are 90
    // and 70.
    const layout_case cases[] = {
        {"aaaa bbbb cccc dd", 150, {8, 6}},         // greedy would leave "dd" alone
        {"aaaa bbbb cccc dd", -1, {14}},            // no wrapping
        {"aaaa bbbb", 150, {8}},                    // fits: one line
        {"ab\r\ncd ef gh ij", 80, {2, 4, 4}},       // a hard break, then a balanced paragraph
        {"一二三四五六七", 60, {4, 3}},              // CJK breaks between any two characters
        {"abcdefghijklmnop qr", 100, {16, 2}},      // a word wider than the width stands alone
    };
    eng::font_registry reg;
    const int id = reg.add(even_font());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double width = 0;
        auto placed = reg.layout(id, c.text, -1, c.wrap, &width);
        EXPECT_EQ(line_lengths(placed), c.lines);
        // Skips the unwrapped case and the word wider than the wrap width, 16 * 10 = 160 against
        // 100, which has to stick out.
        if (c.wrap > 0 && c.lines[0] * 10 <= c.wrap) {
            EXPECT_LE(width, c.wrap);
        }
    }
}

TEST(json, text_is_escaped_where_it_must_be_and_kept_as_it_is_elsewhere) {
    // Strings holding a zero byte are built with an explicit length, or they would end there.
    // Bytes from 0x7f up pass through unchanged, even where they are not valid UTF-8.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", "\"\""},
        {"plain words 123", "\"plain words 123\""},
        {"\"quoted\"", "\"\\\"quoted\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\nnext\r\ttab", "\"line\\nnext\\r\\ttab\""},
        {std::string("\x01 bell \x1f", 8), "\"\\u0001 bell \\u001f\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"marelle \xe8\xb7\xb3\xe6\xa0\xbc caf\xc3\xa9", "\"marelle \xe8\xb7\xb3\xe6\xa0\xbc caf\xc3\xa9\""},
        {"\"\\\n", "\"\\\"\\\\\\n\""},
        {"0123456789 123\"56789 12345678\\ tail", "\"0123456789 123\\\"56789 12345678\\\\ tail\""},
        {std::string(40, 'x') + "\x7f\x80\xff" + std::string(9, 'y') + "\x1b", "\"" + std::string(40, 'x') + "\x7f\x80\xff" + std::string(9, 'y') + "\\u001b\""},
    };
    for (const auto& c : cases) {
        // json_escape() appends, adding the quotation marks itself, so what was already in the
        // string has to survive.
        std::string out = "before:";
        eng::json_escape(out, c.in);
        EXPECT_EQ(out, "before:" + c.out) << c.in;
    }
}
