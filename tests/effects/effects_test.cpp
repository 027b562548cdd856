// The schoolyard decor and the short-lived effects: what the decorator lays and
// when, where row letters put their decor, and how each effect lives and dies.
#include <cmath>
#include <map>

#include "effects/billes.h"
#include "effects/decor.h"
#include "effects/decor_ul.h"
#include "effects/ecran_flash.h"
#include "effects/etoile_touch.h"
#include "effects/fumee.h"
#include "effects/impact.h"
#include "effects/ombre_feuille_animee.h"
#include "effects/particules.h"
#include "effects/particules_2.h"
#include "effects/rayon.h"
#include "effects/rayons_3.h"
#include "run/autoplay.h"
#include "../support/game_fixture.h"

using namespace marelle;

namespace {

// How many of each ground kind were created since the last call.
struct births {
    // Highest id seen so far under each name. A name not asked for before starts at 0.
    std::map<std::string, std::uint64_t> newest;
    // Counts the living entities of T whose id is above the mark kept under the name, then raises
    // the mark to the highest id met. The mark moves after the walk, so the visiting order does
    // not matter. One that is both created and destroyed between two calls is not counted. Name
    // and type are not tied together, so a caller must keep using the same pair.
    template <class T>
    int since(const char* name) {
        auto& top = newest[name];
        int n = 0;
        std::uint64_t seen = top;
        eng::rt().world.each<T>([&](T& e) {
            if (e.id > top) ++n;
            seen = std::max(seen, e.id);
        });
        top = seen;
        return n;
    }
    // Gravel, rays and leaf shadows: what the track's movement lays.
    int laid() { return since<gravier>("gravier") + since<rayon>("rayon") + since<rayon_2>("rayon_2") + since<ombre_feuilles>("ombre_feuilles"); }
};

// Keeps the opacity of every filled rectangle, in call order, and drops its place and colour. The
// flash test reads its fade from this list.
struct flash_draw : plat::null_draw {
    std::vector<double> alphas;
    void fill_rect(double, double, double, double, eng::rgb, double a) override { alphas.push_back(a); }
};

}  // namespace

struct effects : game_fixture {
    decor_ul* decor() { return rt.world.first<decor_ul>(); }
    // Picks by highest id rather than by visiting order, and gives null when no T is alive, so
    // callers must be sure that one exists before they follow the pointer.
    template <class T>
    T* newest() {
        T* found = nullptr;
        rt.world.each<T>([&](T& e) {
            if (!found || e.id > found->id) found = &e;
        });
        return found;
    }
};

// Sorts the ground pieces by id, which stands for creation order, and checks that the group number
// (0, 1, 2) does not fall from one piece to the next.
TEST_F(effects, the_decorator_furnishes_the_ground_in_order_and_starts_its_distances_at_zero) {
    start_game({1, 0});
    ASSERT_NE(decor(), nullptr);
    EXPECT_EQ(decor()->posy_gravier, 0);
    EXPECT_EQ(decor()->posy_rayons, 0);
    EXPECT_EQ(decor()->posy_ombres, 0);
    // Creation order: all the gravel, then the rays, then the shadows.
    std::vector<std::pair<int, const eng::entity*>> ground;  // 0 gravel, 1 ray, 2 shadow
    rt.world.all([&](const eng::entity& e) {
        const std::string k = e.kind();
        if (k == "gravier") ground.push_back({0, &e});
        if (k == "rayon" || k == "rayon_2") ground.push_back({1, &e});
        if (k == "ombre_feuilles") ground.push_back({2, &e});
    });
    std::sort(ground.begin(), ground.end(), [](auto& a, auto& b) { return a.second->id < b.second->id; });
    int counts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < ground.size(); ++i) {
        ++counts[ground[i].first];
        if (i > 0) {
            EXPECT_LE(ground[i - 1].first, ground[i].first);
        }
        const eng::entity& e = *ground[i].second;
        // The starting band is half open: a piece may lie at -100 but not at 1100.
        EXPECT_GE(e.y, -100);
        EXPECT_LT(e.y, 1100);
        if (ground[i].first == 2) {
            EXPECT_TRUE(e.x == 0 || e.x == 700) << e.x;
        }
    }
    EXPECT_EQ(counts[0], 20);
    EXPECT_LE(counts[1], 2);
    EXPECT_GE(counts[2], 1);
    EXPECT_LE(counts[2], 3);
}

// The track stands still in two ways, before the start and during a pause. The same 600 steps must
// lay no ground in either, while specks still appear.
TEST_F(effects, nothing_is_laid_while_the_track_stands_but_light_specks_still_come) {
    enum class still { waiting, paused };
    for (still s : {still::waiting, still::paused}) {
        SCOPED_TRACE(s == still::waiting ? "waiting for the start" : "paused");
        start_game({1, 1, 1, 1, 0});
        if (s == still::paused) {
            start_run();
            // The run gets 60 steps under way before the pause, so this pass stops a started run
            // instead of repeating the waiting one.
            step(60);
            eg().pause = 1;
            step(30);  // the track glides no further once paused
        }
        births b;
        // These two calls set the marks and their counts are dropped. Without them the ground laid
        // at the start would count as new.
        b.laid();
        b.since<particules>("particules");
        step(600);
        EXPECT_EQ(b.laid(), 0);
        EXPECT_GT(b.since<particules>("particules"), 0);
        eg().pause = 0;
    }
}

// Follows the decorator's distances from outside. The locals gravel and shadows hold the values
// after the previous frame, so each new frame must show either the old value plus v_dest, or 0
// when a piece was laid.
TEST_F(effects, distances_are_set_back_to_zero_and_a_failed_shadow_chance_is_tried_again) {
    start_game({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    autoplay player;
    births b;
    b.laid();
    double gravel = 0, shadows = 0;
    int shadow_retries = 0, shadows_laid = 0, gravel_laid = 0;
    for (int f = 0; f < 1500 && !lost() && m()->fin == 0; ++f) {
        touch(player.next());
        const double v = m()->v_dest;
        decor_ul* d = decor();
        ASSERT_NE(d, nullptr);
        if (b.since<gravier>("gravier") > 0) {
            // A piece needs more than 40 of track since the last one. With 38 behind it and a
            // movement of 5, the sum of 43 lays gravel and the distance becomes 0, not 3.
            EXPECT_GT(gravel + v, 40);
            EXPECT_EQ(d->posy_gravier, 0);  // not reduced by 40: set back
            gravel = 0;
            ++gravel_laid;
        } else {
            EXPECT_NEAR(d->posy_gravier, gravel + v, 1e-9);
            gravel = d->posy_gravier;
        }
        if (b.since<ombre_feuilles>("ombre_feuilles") > 0) {
            EXPECT_GT(shadows + v, 400);
            EXPECT_EQ(d->posy_ombres, 0);
            EXPECT_LT(newest<ombre_feuilles>()->y, -900);
            ++shadows_laid;
            shadows = 0;
        } else {
            // Counts a frame that began past 400 and still laid nothing. After a failed chance at
            // 402, a movement of 5 gives 407 and another try, not a new wait of 400.
            if (shadows > 400) ++shadow_retries;
            EXPECT_NEAR(d->posy_ombres, shadows + v, 1e-9);
            shadows = d->posy_ombres;
        }
    }
    EXPECT_FALSE(lost());
    EXPECT_GT(gravel_laid, 20);
    EXPECT_GT(shadows_laid, 0);
    EXPECT_GT(shadow_retries, 0);  // a failed chance left the distance as it was
}

// Lays one row per case and looks at the newest piece of the expected kind. A border letter snaps
// to the nearer edge, mirrored on the right, wherever it stands in its half. A hoop is spread
// wider than the boxes: the last place gives 744, where a box lies at 624.
TEST_F(effects, row_letters_lay_border_pieces_at_the_edges_and_push_hoops_outwards) {
    struct row_case {
        const char* row;
        const char* kind;
        double x, xscale;
    };
    const row_case cases[] = {
        {"a000001", "bordure", 0, 1},  {"000100a", "bordure", 768, -1}, {"0a00010", "bordure", 0, 1},
        {"b000000", "cerceau_1", 24, 1}, {"000000b", "cerceau_1", 744, 1}, {"000b000", "cerceau_1", 384, 1},
        {"00b0000", "cerceau_1", 264, 1},
    };
    moteur* mo = start_game({1, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        lay_rows(*mo, {c.row});
        const eng::entity* laid = nullptr;
        rt.world.all([&](const eng::entity& e) {
            // Rows of earlier cases may have left pieces of the same kind, so the highest id picks
            // the one just laid.
            if (std::string(e.kind()) == c.kind && (!laid || e.id > laid->id)) laid = &e;
        });
        ASSERT_NE(laid, nullptr);
        EXPECT_EQ(laid->x, c.x);
        EXPECT_EQ(laid->image_xscale, c.xscale);
        EXPECT_EQ(laid->y, 720);
    }
    // The box beside the border piece is still laid in its lane.
    lay_rows(*mo, {"a000001"});
    bool box_in_lane_7 = false;
    // Matching ligne against the track's current row keeps a box from an earlier row at the same x
    // from passing the check.
    rt.world.each<case_>([&](case_& b) { box_in_lane_7 |= b.ligne == mo->ligne && b.x == 624; });
    EXPECT_TRUE(box_in_lane_7);
}

// Touching the cloud sets fin to 1 and the decorator is gone at once. Unlike a track that waits or
// is paused, this one gets no new specks either.
TEST_F(effects, the_ground_is_not_refilled_after_the_cloud) {
    moteur* mo = start_game({1, 0});
    lay_rows(*mo, {"000N000"}, 200);
    start_run();
    ASSERT_TRUE(run_until_row_at(700));
    case_* cloud = current_row().front();
    touch({on(cloud, 0)});
    ASSERT_EQ(mo->fin, 1);
    EXPECT_EQ(decor(), nullptr);
    births b;
    b.laid();
    b.since<particules>("particules");
    double moved = 0;
    for (int f = 0; f < 300; ++f) {
        step();
        moved += mo->v_dest;
    }
    // Shows that the track did move during the 300 frames, so the zero counts below do not come
    // from a standing track.
    EXPECT_GT(moved, 20);  // the track still glides on
    EXPECT_EQ(b.laid(), 0);
    EXPECT_EQ(b.since<particules>("particules"), 0);
}

TEST_F(effects, the_start_burst_shows_15_specks_for_exactly_20_frames_while_the_track_moves) {
    start_game({1, 1, 1, 0});
    touch({{0, 384, 880}});
    lift_all();  // the release starts the run and bursts at the start box
    ASSERT_EQ(rt.world.count<impact>(), 1);
    impact* burst = rt.world.first<impact>();
    EXPECT_EQ(burst->specks.size(), 15u);
    // Moving the burst itself moves none of its specks.
    burst->x += 100;
    burst->y += 100;
    // Starts at 1 because the burst is already there after the release. Nineteen steps that leave
    // it alive make 20, and the next one removes it.
    int frames_seen = 1;
    double moved = 0;
    while (rt.world.count<impact>() == 1 && frames_seen < 40) {
        impact* b = rt.world.first<impact>();
        // A copy, not a reference: the step changes the specks and may destroy the burst that owns
        // them.
        auto before = b->specks;
        step();
        moved += m()->v_dest;
        // Leaves before b is read again, since the burst it points to is gone.
        if (rt.world.count<impact>() == 0) break;
        ++frames_seen;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_DOUBLE_EQ(b->specks[i].x, before[i].x + before[i].vx);
            EXPECT_DOUBLE_EQ(b->specks[i].y, before[i].y + before[i].vy);
            EXPECT_LT(b->specks[i].scale, before[i].scale);
        }
    }
    EXPECT_EQ(frames_seen, 20);
    EXPECT_GT(moved, 0);
}

// The starting opacity sets the lifetime: from 0.6 to 0.7 a puff gains three updates, 19 to 22.
// The update that removes it is counted too.
TEST_F(effects, a_dust_puff_lives_15_to_25_updates_by_its_starting_opacity) {
    struct puff_case {
        double alpha;
        int updates;
    };
    for (auto c : {puff_case{0.51, 16}, puff_case{0.6, 19}, puff_case{0.7, 22}, puff_case{0.79, 25}}) {
        SCOPED_TRACE(c.alpha);
        rt.world.clear();
        fumee* p = rt.world.create<fumee>(300, 600);
        p->image_alpha = c.alpha;
        int updates = 0;
        while (rt.world.count<fumee>() == 1 && updates < 60) {
            step();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
    }
}

TEST_F(effects, a_sparkle_ends_at_about_a_fifth_of_its_size_after_40_frames) {
    etoile_touch* s = rt.world.create<etoile_touch>(300, 600);
    const std::uint64_t id = s->id;
    double last = 1;
    int frames = 0;
    for (; frames < 60; ++frames) {
        etoile_touch* cur = rt.world.first<etoile_touch>();
        // The id check ends the count with this sparkle, even if another one were alive by then.
        if (!cur || cur->id != id) break;
        last = cur->image_xscale;
        EXPECT_EQ(cur->image_xscale, cur->image_yscale);
        step();
    }
    EXPECT_EQ(frames, 40);
    EXPECT_NEAR(last, 0.2, 0.02);
}

TEST_F(effects, run_specks_stop_with_a_pause_but_keep_drifting) {
    start_game({1, 1, 1, 1, 0});
    start_run();
    step(120);
    particules* p = rt.world.create<particules>(400, 200);
    p->direction = 90;  // drifting straight up
    p->speed = 0.5;
    // A low opacity, a small rise and a far peak keep the speck brightening through the moving
    // frames, so it does not fade out before the pause.
    p->image_alpha = 0.05;
    p->va = 0.01;
    p->alpha_max = 0.6;
    const std::uint64_t id = p->id;
    step();
    ASSERT_GT(m()->v_dest, 0);
    const double v = m()->v_dest;
    double y0 = p->y;
    step();
    // The ground's movement is scaled up by vitesse and the upward drift of 0.5 is taken off. With
    // v_dest 10 and vitesse 0.2 the speck moves 12 - 0.5 = 11.5 down.
    EXPECT_NEAR(p->y, y0 + m()->v_dest * (1 + p->vitesse) - 0.5, 1e-9);  // faster than the ground
    EXPECT_GT(m()->v_dest, 0.9 * v);
    eg().pause = 1;
    step();
    const double alpha = p->image_alpha;
    y0 = p->y;
    step(10);
    ASSERT_EQ(rt.world.first<particules>() != nullptr, true);
    bool still_there = false;
    // Looks the speck up by id before p is followed again, because p would dangle had the speck
    // been removed.
    rt.world.each<particules>([&](particules& q) { still_there |= q.id == id; });
    ASSERT_TRUE(still_there);
    EXPECT_EQ(p->image_alpha, alpha);
    // Ten paused steps at 0.5 each make the 5.
    EXPECT_NEAR(p->y, y0 - 5, 1e-9);  // only the drift
    eg().pause = 0;
}

TEST_F(effects, the_flash_starts_fully_white_and_is_gone_after_its_24th_render) {
    flash_draw fd;
    rt.draw.set_backend(&fd);
    rt.world.create<ecran_flash>(0, 0);
    int renders = 0;
    while (rt.world.count<ecran_flash>() == 1 && renders < 40) {
        step();
        ++renders;
    }
    EXPECT_EQ(renders, 24);
    ASSERT_EQ(fd.alphas.size(), 24u);
    EXPECT_EQ(fd.alphas.front(), 1);  // 1.2 draws fully opaque
    // The opacity falls by 0.05 a render from 1.2, so the sixth draws 1.2 - 0.25 = 0.95 and the
    // 24th 1.2 - 1.15 = 0.05. The first five reach 1 or more and are drawn as 1.
    EXPECT_NEAR(fd.alphas[5], 0.95, 1e-9);
    EXPECT_NEAR(fd.alphas.back(), 0.05, 1e-9);
    // The fixture's own backend goes back in, since fd ends with this test body.
    rt.draw.set_backend(&draw);
}

TEST_F(effects, faders_rise_to_their_peak_and_fall_away) {
    // The run's specks, the menu specks and the map's rays share one rule.
    struct fader {
        double alpha, va, peak;
    };
    // Tries the first two types and takes anything else for a rayons_3 without a check, so it must
    // be given one of these three kinds.
    auto read = [](const eng::entity& e) {
        if (auto* p = dynamic_cast<const particules*>(&e)) return fader{p->image_alpha, p->va, p->alpha_max};
        if (auto* p = dynamic_cast<const particules_2*>(&e)) return fader{p->image_alpha, p->va, p->alpha_max};
        auto* p = dynamic_cast<const rayons_3*>(&e);
        return fader{p->image_alpha, p->va, p->alpha_max};
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        rt.world.clear();
        eng::entity* e = kind == 0   ? static_cast<eng::entity*>(rt.world.create<particules>(300, 300))
                         : kind == 1 ? static_cast<eng::entity*>(rt.world.create<particules_2>(300, 300))
                                     : static_cast<eng::entity*>(rt.world.create<rayons_3>(300, 300));
        const std::uint64_t id = e->id;
        const fader start = read(*e);
        EXPECT_EQ(start.alpha, 0);
        if (kind == 2) {
            EXPECT_GE(start.peak, 0.3);
            EXPECT_LT(start.peak, 0.8);
        }
        double top = 0, prev = 0;
        bool falling = false;
        int frames = 0;
        for (; frames < 2000; ++frames) {
            step();
            // Found again by id each frame, as the entity behind e may have been removed by the
            // step.
            const eng::entity* now = nullptr;
            rt.world.all([&](const eng::entity& x) {
                if (x.id == id) now = &x;
            });
            if (!now) break;
            const fader f = read(*now);
            top = std::max(top, f.alpha);
            if (f.alpha < prev) falling = true;
            // Once the opacity has dropped it may not rise again, and va must have turned into a
            // slow fall.
            if (falling) {
                EXPECT_LE(f.alpha, prev);
                EXPECT_GE(f.va, -0.006);
                EXPECT_LE(f.va, -0.003);
            }
            prev = f.alpha;
        }
        EXPECT_TRUE(falling);
        EXPECT_GT(top, start.peak);
        // The rise stops after the peak is passed, so it overshoots by at most one step: a peak of
        // 0.5 with va 0.01 tops out above 0.5 and no higher than 0.51.
        EXPECT_LE(top, start.peak + start.va + 1e-12);
        EXPECT_LT(frames, 2000);
    }
}

namespace {
// Scrolls the camera in its update, as the level map does when dragged.
struct camera_mover : eng::entity {
    using lineage = eng::descends<camera_mover, eng::entity>;
    double per_frame = 0;
    void update() override { eng::rt().view.top += per_frame; }
};
}  // namespace

TEST_F(effects, menu_specks_are_pushed_against_the_cameras_movement_by_their_size) {
    rt.view.top = 0;
    auto* cam = rt.world.create<camera_mover>(0, 0);
    particules_2* p = rt.world.create<particules_2>(300, 500);
    // With no speed of its own, the speck can change y through the camera alone. The high peak and
    // tiny rise below keep it alive for the whole test.
    p->speed = 0;
    p->alpha_max = 0.9;
    p->va = 0.001;
    step();
    EXPECT_EQ(p->y, 500);
    // Both directions and a standstill. With a vitesse of 0.5 the speck goes 500, 494, 488, 503,
    // 503: each move shows one frame late, so the closing 5 is not seen.
    const double moves[] = {12, 12, -30, 0, 5};
    double y = p->y, last = 0;
    for (double mv : moves) {
        cam->per_frame = mv;
        step();
        // Shifted against the camera's movement of the frame before.
        EXPECT_NEAR(p->y, y - last * p->vitesse, 1e-9);
        y = p->y;
        last = mv;
    }
}

TEST_F(effects, a_swaying_shadow_keeps_near_its_place_and_marbles_lie_around_theirs) {
    auto* leaf = rt.world.create<ombre_feuille_animee>(200, 300);
    auto* marbles = rt.world.create<billes>(500, 700);
    EXPECT_GE(marbles->count, 5);
    EXPECT_LE(marbles->count, 10);
    for (int i = 0; i < marbles->count; ++i) {
        EXPECT_LT(std::fabs(marbles->marbles[std::size_t(i)].dx), 150.0001);
        EXPECT_LE(marbles->marbles[std::size_t(i)].frame, 5);
    }
    double xmin = 1e9, xmax = -1e9;
    for (int f = 0; f < 400; ++f) {
        step();
        EXPECT_LE(std::fabs(leaf->x - 200), leaf->amp + 1e-9);
        EXPECT_LE(std::fabs(leaf->y - 300), leaf->amp + 1e-9);
        xmin = std::min(xmin, leaf->x), xmax = std::max(xmax, leaf->x);
    }
    // The full swing could span twice amp, so this asks for more than half of it within 400
    // frames.
    EXPECT_GT(xmax - xmin, leaf->amp);  // it sways, it does not stand still
}
