#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "fonts.h"
#include "loudness.h"
#include "sounds.h"
#include "sprites.h"
#include "synth.h"

using namespace ag;

namespace {

// Every sprite drawn once and shared by the tests (drawing is the slow part).
const std::map<std::string, Frames>& all_sprites() {
    static std::map<std::string, Frames> cache;
    static std::once_flag once;
    // Sprites are drawn in parallel on first use, and later callers get the finished map. Each job
    // holds a reference to its definition, so the table must outlive the jobs; results are
    // collected in table order, which is what pairs jobs[i] with the name at index i.
    std::call_once(once, [] {
        std::vector<std::future<Frames>> jobs;
        for (auto& d : sprite_defs()) jobs.push_back(std::async(std::launch::async, [&d] { return render_sprite(d); }));
        for (std::size_t i = 0; i < jobs.size(); ++i) cache[sprite_defs()[i].name] = jobs[i].get();
    });
    return cache;
}

// The collision bit of a pixel, read back from the mask file as the engine reads it.
struct Mask {
    int w = 0, h = 0, frames = 0;
    std::string bits;
    bool at(int f, int x, int y) const {
        // Outside the frame counts as not solid, so callers may scan past an edge. The frame
        // number is not checked here and must be below frames.
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        int bpr = (w + 7) / 8;
        // Rows are padded to whole bytes, and the leftmost pixel is the highest bit. With w = 150
        // and h = 160 a row takes 19 bytes, so pixel (10, 2) of frame 1 is in byte (160 + 2) * 19
        // + 1 = 3079, at bit 7 - 2 = 5.
        unsigned char b = static_cast<unsigned char>(bits[(std::size_t(f) * h + y) * bpr + x / 8]);
        return (b >> (7 - x % 8)) & 1;
    }
};

// Splits the file into its text header, its packed bits and its text tail, and works the bounds
// out again from the bits. The checks are EXPECTs because a fatal ASSERT can't be used in a
// function that returns a value.
Mask parse_mask(const std::string& file) {
    Mask m;
    std::size_t nl = file.find('\n');
    EXPECT_NE(nl, std::string::npos);
    EXPECT_EQ(std::sscanf(file.substr(0, nl).c_str(), "MASK %d %d %d", &m.w, &m.h, &m.frames), 3);
    // The bits are raw bytes that may contain a newline, so their end is found from the header's
    // sizes and not by looking for a line break.
    const std::size_t bits = std::size_t(m.frames) * m.h * ((m.w + 7) / 8);
    m.bits = file.substr(nl + 1, bits);
    // Then each frame's opaque bounds, which must be those of the bits.
    std::istringstream tail(file.substr(std::min(file.size(), nl + 1 + bits)));
    std::string word;
    tail >> word;
    EXPECT_EQ(word, "BOUNDS");
    for (int f = 0; f < m.frames; ++f) {
        // The box starts inside out, so the first solid pixel sets all four sides. Right and
        // bottom are the last solid column and row, not one past them.
        int l = m.w, t = m.h, r = -1, b = -1;
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (m.at(f, x, y)) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
        // A frame with no solid pixel has the bounds 0 0 -1 -1.
        if (r < 0) l = t = 0;
        // No real bound can be -9, so if the tail runs out of numbers the values left here make
        // the comparison fail.
        int got[4] = {-9, -9, -9, -9};
        tail >> got[0] >> got[1] >> got[2] >> got[3];
        EXPECT_EQ(std::vector<int>(got, got + 4), (std::vector<int>{l, t, r, b})) << "frame " << f;
    }
    return m;
}

// Goes through the written file instead of testing alpha directly, so each test that uses it also
// has the header and bounds checked by parse_mask().
Mask mask_of(const std::string& name) {
    const SpriteDef* d = find_sprite(name);
    EXPECT_NE(d, nullptr) << name;
    return parse_mask(mask_file(all_sprites().at(name), d->w, d->h));
}

}  // namespace

TEST(Sprites, DrawingTwiceGivesIdenticalPixels) {
    std::vector<std::future<std::pair<std::string, Frames>>> again;
    // The second drawings run side by side as well, so a result that depended on the order of
    // drawing could show up as a difference. Each job returns its name with its frames, to be
    // matched with the cached drawing.
    for (auto& d : sprite_defs())
        again.push_back(std::async(std::launch::async, [&d] { return std::make_pair(std::string(d.name), render_sprite(d)); }));
    for (auto& f : again) {
        auto [name, frames] = f.get();
        const SpriteDef* d = find_sprite(name);
        EXPECT_EQ(strip_rgba8(frames, d->w, d->h), strip_rgba8(all_sprites().at(name), d->w, d->h)) << name;
    }
}

TEST(Sprites, TheGameFindsEveryNameItUses) {
    const char* names[] = {
        "spr_fond", "spr_case", "spr_case_start", "spr_bouton_start", "spr_case_etoile", "spr_etoile_case",
        "spr_case_etoile_1", "spr_nuage", "spr_case_x2", "spr_bonbon", "spr_demi_case", "spr_chemin_long",
        "spr_chemin_court", "spr_masque_lateral_2", "spr_masque_lateral_3", "spr_masque_lateral_4", "spr_trace",
        "spr_trace_main", "spr_trace_frottement", "spr_cailloux", "spr_cailloux_sol", "spr_impact", "spr_fumee",
        "spr_etoile_touch", "spr_particules", "spr_rayon", "spr_rayon_2", "spr_rayon_3", "spr_gravier",
        "spr_ombre_feuilles", "spr_bordure", "spr_cerceau_1", "spr_billes", "spr_ombre_feuille_animee", "spr_decor_c", "spr_decor_d", "spr_decor_e",
        "spr_decor_f", "spr_decor_g", "spr_decor_h", "spr_decor_i", "spr_fille", "spr_expressions_fille",
        "spr_bulle", "spr_pointeur_perdu", "spr_fleche_perdu", "spr_bouton_fleche_bas", "spr_icon_fleche",
        "spr_bouton_pause", "spr_trace_craie", "spr_flou_directionnel", "spr_timeline", "spr_curseur_timeline",
        "spr_best_timeline", "spr_etoiles", "spr_bouton_lvl", "spr_interface_haut", "spr_icons",
        "spr_fenetre_start_niveau", "spr_fenetre_score", "spr_girl_buste", "spr_bouton_home",
        "spr_bouton_menu_challenge", "spr_bouton_rate", "spr_bouton_jaune", "spr_pas_score", "spr_compteur",
        "spr_main_tuto", "spr_impact_main", "spr_rebord_carte", "spr_fille_bravo", "spr_confettis"};
    for (const char* n : names) EXPECT_NE(find_sprite(n), nullptr) << n;
    const char* sounds[] = {"clic_1", "clic_2", "step_1", "step_2", "step_3", "double_pas_1", "double_pas_2",
                            "triple_pas", "snd_freinage_1", "snd_pas_releve", "tambourin_1", "tambourin_2",
                            "tamboutin_3", "snd_batterie", "snd_woosh", "snd_mort", "snd_win_etoiles",
                            "snd_timbale_5", "snd_victoire", "snd_start", "fille_1", "fille_2", "fille_3",
                            "fille_4", "fille_5", "fille_6", "fille_7", "cour_recre", "musique"};
    for (const char* n : sounds) EXPECT_NE(find_sound(n), nullptr) << n;
}

TEST(Sprites, EveryFrameHasItsSizeAndSomethingToHit) {
    for (auto& d : sprite_defs()) {
        const Frames& fr = all_sprites().at(d.name);
        // Fatal, because the loops below index fr by frame number up to d.frames.
        ASSERT_EQ(int(fr.size()), d.frames) << d.name;
        EXPECT_GE(d.ox, 0) << d.name;
        // The origin may lie on the far edge itself, hence LE and not LT.
        EXPECT_LE(d.ox, d.w) << d.name;
        EXPECT_GE(d.oy, 0) << d.name;
        EXPECT_LE(d.oy, d.h) << d.name;
        std::string file = mask_file(fr, d.w, d.h);
        Mask m = parse_mask(file);
        EXPECT_EQ(m.w, d.w);
        EXPECT_EQ(m.h, d.h);
        EXPECT_EQ(m.frames, d.frames);
        ASSERT_EQ(m.bits.size(), std::size_t(d.frames) * d.h * ((d.w + 7) / 8)) << d.name;
        for (int f = 0; f < d.frames; ++f) {
            EXPECT_EQ(fr[f].width(), d.w) << d.name;
            EXPECT_EQ(fr[f].height(), d.h) << d.name;
            int solid = 0;
            for (int y = 0; y < d.h; ++y)
                for (int x = 0; x < d.w; ++x) solid += m.at(f, x, y);
            EXPECT_GT(solid, 0) << d.name << " frame " << f << " has an empty mask";
            // Frames of one sprite must be distinct drawings or states.
            if (f > 0) {
                // Only neighbours are compared: frames 0 and 1 must differ, while frames 0 and 2
                // may be alike.
                EXPECT_NE(fr[f].rgba8(), fr[f - 1].rgba8()) << d.name << " frames " << f - 1 << " and " << f;
            }
        }
    }
}

TEST(Sprites, MaskBitsAreThePixelsWithAlphaOfSixteenOrMore) {
    for (const char* name : {"spr_case", "spr_chemin_court", "spr_bouton_start", "spr_fumee"}) {
        const SpriteDef* d = find_sprite(name);
        const Frames& fr = all_sprites().at(name);
        Mask m = mask_of(name);
        for (int f = 0; f < d->frames; ++f) {
            auto px = fr[f].rgba8();
            // Mismatches are counted and reported once per frame, which keeps one bad threshold
            // from printing thousands of failures. An alpha of 15 must give a clear bit and 16 a
            // set one.
            int wrong = 0;
            for (int y = 0; y < d->h; ++y)
                for (int x = 0; x < d->w; ++x) wrong += m.at(f, x, y) != (px[(std::size_t(y) * d->w + x) * 4 + 3] >= 16);
            EXPECT_EQ(wrong, 0) << name << " frame " << f;
        }
    }
}

TEST(Sprites, StripLaysFramesSideBySide) {
    const SpriteDef* d = find_sprite("spr_case_x2");
    const Frames& fr = all_sprites().at(d->name);
    auto strip = strip_rgba8(fr, d->w, d->h);
    // Checked first and fatally, since the memcmp below would read past the end of a strip that is
    // too short.
    ASSERT_EQ(strip.size(), std::size_t(d->w) * d->frames * d->h * 4);
    for (int f = 0; f < d->frames; ++f) {
        // A strip row holds one row of each frame in turn, so row y of frame f starts at pixel y *
        // w * frames + f * w. The top, middle and bottom rows are compared as samples.
        auto px = fr[f].rgba8();
        for (int y : {0, d->h / 2, d->h - 1})
            EXPECT_EQ(0, std::memcmp(&strip[(std::size_t(y) * d->w * d->frames + std::size_t(f) * d->w) * 4],
                                     &px[std::size_t(y) * d->w * 4], std::size_t(d->w) * 4));
    }
}

// How much of the ground shows through: the share of a region's pixels whose
// alpha is below `below`.
double share_below(const Image& img, int x0, int y0, int x1, int y1, float below) {
    // x1 and y1 are exclusive, and n goes up in the inner loop's step, so it ends as the number of
    // pixels looked at. An empty region gives 0.
    int n = 0, open = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) open += img.alpha(x, y) < below;
    return n ? double(open) / n : 0;
}

TEST(Sprites, WhatMustReadStaysOpaqueAndWhatMustShowThroughDoes) {
    // The girl's words sit on an opaque bubble: nothing on the track shows through them.
    const Image& bubble = all_sprites().at("spr_bulle")[0];
    // The share is a count divided by a count, so it is exactly 0 when no pixel is open, and
    // comparing doubles for equality is sound here.
    EXPECT_EQ(share_below(bubble, 40, 30, 400, 120, 0.999f), 0.0) << "the bubble lets the track show through";
    // A validated box is coloured in with gaps, so that the footprint under it shows.
    for (const char* name : {"spr_case", "spr_case_start"})
        for (int f : {3, 4, 5}) {
            // The region is 100 by 100 pixels, so more than 2500 of them must be less than half
            // opaque.
            const double open = share_below(all_sprites().at(name)[std::size_t(f)], 25, 25, 125, 125, 0.5f);
            EXPECT_GT(open, 0.25) << name << " frame " << f << " hides what lies under it";
        }
}

// A press anywhere inside a box must hit it: the wash fills the whole inside.
TEST(Sprites, BoxesAreSolidInside) {
    struct Case {
        const char* name;
        // The rectangle to be filled, with x1 and y1 exclusive: 20 to 130 tests pixels 20 to 129.
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"spr_case", 20, 20, 130, 130},          {"spr_case_start", 20, 20, 130, 130},
        {"spr_case_etoile", 20, 20, 130, 130},   {"spr_case_etoile_1", 20, 20, 130, 130},
        {"spr_case_x2", 20, 20, 130, 130},       {"spr_bouton_start", 20, 16, 120, 64},
        {"spr_bouton_pause", 25, 25, 85, 85},    {"spr_bouton_fleche_bas", 40, 40, 130, 130},
        {"spr_nuage", 80, 70, 220, 130},         {"spr_bonbon", 35, 40, 65, 60},
        {"spr_masque_lateral_2", 12, 12, 138, 298},
        {"spr_masque_lateral_4", 12, 12, 138, 618},
    };
    for (auto& c : cases) {
        Mask m = mask_of(c.name);
        for (int f = 0; f < m.frames; ++f) {
            int holes = 0;
            // A rectangle reaching beyond its sprite fails too, because at() gives false there and
            // those pixels count as holes.
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x) holes += !m.at(f, x, y);
            EXPECT_EQ(holes, 0) << c.name << " frame " << f;
        }
    }
}

TEST(Sprites, LongBoxPiecesJoinWhenStacked) {
    Mask m = mask_of("spr_demi_case");
    // Inside of each piece, and its open ends reaching the edge of the frame.
    struct Piece {
        int frame, y0, y1;
    };
    // Frame 0 is open at the top, frame 1 at both ends and frame 2 at the bottom, so a long box
    // stacks as 2, then 1, then 0 going down. An open end must be solid right to row 0 or row 159,
    // or a gap would show at the joint. The first bad pixel stops the test.
    for (Piece p : {Piece{0, 0, 140}, Piece{1, 0, 160}, Piece{2, 20, 160}})
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = 20; x < 130; ++x) ASSERT_TRUE(m.at(p.frame, x, y)) << p.frame << " " << x << "," << y;
    // The closed ends are closed: nothing beyond the end line.
    for (int x = 0; x < 150; ++x) {
        EXPECT_FALSE(m.at(0, x, 159)) << x;
        EXPECT_FALSE(m.at(2, x, 0)) << x;
    }
}

// The text buttons are a stretched middle between two caps: stretched, the
// middle must show no edge, and each cap must meet it without a seam, in both
// frames of the caps (the game shades the middle like their pressed frame).
TEST(Sprites, TextButtonPiecesJoinWithoutSeams) {
    const Image& mid = all_sprites().at("spr_bouton_milieu")[0];
    const Frames& left = all_sprites().at("spr_bouton_gauche");
    const Frames& right = all_sprites().at("spr_bouton_droite");
    const Frames& wide_mid = all_sprites().at("spr_bouton_difficulte");
    auto near = [](const float* a, const float* b, float k) {
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a[c] * (c < 3 ? k : 1) - b[c]) > 1.5f / 255) return false;
        return true;
    };
    ASSERT_EQ(left[0].height(), mid.height());
    for (int y = 0; y < mid.height(); ++y) {
        for (int x = 1; x < mid.width(); ++x) EXPECT_TRUE(near(mid.at(0, y), mid.at(x, y), 1)) << "middle row " << y;
        EXPECT_TRUE(near(mid.at(0, y), left[0].at(left[0].width() - 1, y), 1)) << "left cap, row " << y;
        EXPECT_TRUE(near(mid.at(0, y), right[0].at(0, y), 1)) << "right cap, row " << y;
        EXPECT_TRUE(near(mid.at(0, y), wide_mid[0].at(0, y), 1)) << "difficulty middle, row " << y;
    }
    // Pressed, all three pieces are pushed down by the same 3 pixels and shaded alike.
    for (int y = 3; y < mid.height(); ++y) {
        EXPECT_TRUE(near(mid.at(0, y - 3), left[1].at(left[1].width() - 1, y), 0.72f)) << "pressed left cap, row " << y;
        EXPECT_TRUE(near(mid.at(0, y - 3), right[1].at(0, y), 0.72f)) << "pressed right cap, row " << y;
        EXPECT_TRUE(near(mid.at(0, y - 3), wide_mid[1].at(0, y), 0.72f)) << "pressed difficulty middle, row " << y;
    }
}

// The paths are gameplay: their opaque part is what the finger must stay on.
TEST(Sprites, PathsKeepTheirGeometry) {
    struct Case {
        const char* name;
        int rows;  // rows of the track the path covers
    };
    for (Case c : {Case{"spr_chemin_long", 4}, Case{"spr_chemin_court", 3}}) {
        const SpriteDef* d = find_sprite(c.name);
        Mask m = mask_of(c.name);
        // The origin is the middle of the bottom row, with rows 160 pixels high: four rows give oy
        // = 480 + 80 = 560 and h = 640, three give 400 and 480.
        ASSERT_EQ(d->oy, 160 * (c.rows - 1) + 80);
        ASSERT_EQ(d->h, d->oy + 80);
        for (int f = 0; f < d->frames; ++f) {
            // The start box: about 130 wide round the origin.
            for (int x = d->ox - 55; x <= d->ox + 55; ++x) EXPECT_TRUE(m.at(f, x, d->oy)) << c.name << " " << x;
            EXPECT_TRUE(m.at(f, d->ox, d->oy + 60));
            // The band: one run per line, 85-120 wide across its direction,
            // drifting no faster than a resting finger can follow, ending two lanes
            // to the left.
            std::map<int, std::pair<float, int>> rows;  // y -> centre, width
            // Starts at the upper edge of the start box's row, so the box itself is not measured
            // as band, and stops 14 lines short of the top.
            for (int y = d->oy - 80; y >= 14; --y) {
                std::vector<std::pair<int, int>> runs;
                for (int x = 0; x < d->w; ++x) {
                    if (!m.at(f, x, y)) continue;
                    // The inner loop carries x to the first clear pixel, so a run covers s up to
                    // but not including x, and x - s is its width.
                    int s = x;
                    while (x < d->w && m.at(f, x, y)) ++x;
                    if (x - s > 4) runs.push_back({s, x});  // ignore loose chalk dust
                }
                // Two runs would mean a split band and none a broken one. It is fatal because
                // runs[0] is read next.
                ASSERT_EQ(runs.size(), 1u) << c.name << " frame " << f << " y " << y;
                rows[y] = {(runs[0].first + runs[0].second) * 0.5f, runs[0].second - runs[0].first};
            }
            for (auto& [y, row] : rows) {
                // Never further than two lanes from its box, on the way as at the end.
                EXPECT_GE(row.first, d->ox - 160 - 4) << c.name << " y " << y;
                EXPECT_LE(row.first, d->ox + 4) << c.name << " y " << y;
                // The slope needs the lines ten above and ten below. The count() checks must come
                // before rows[] is used, since operator[] would add a missing line to the very map
                // being walked.
                if (y < 70 || !rows.count(y - 10) || !rows.count(y + 10)) continue;
                float slope = (rows[y - 10].first - rows[y + 10].first) / 20.0f;
                EXPECT_LE(std::fabs(slope), 1.2f) << c.name << " y " << y;
                // A slanted band measures wider along a line than across its own direction. At
                // slope 1 a run of 141 pixels is 141 / 1.414, about 100 across, which is within
                // the limits.
                float across = row.second / std::sqrt(1 + slope * slope);
                EXPECT_GE(across, 85) << c.name << " y " << y;
                EXPECT_LE(across, 120) << c.name << " y " << y;
            }
            // The map is sorted by y, so its first entry is the topmost line measured. Its centre
            // must be 130 to 190 pixels left of the origin, around the 160 of two lanes.
            float top_centre = rows.begin()->second.first;
            EXPECT_LT(top_centre, d->ox - 130) << c.name;
            EXPECT_GT(top_centre, d->ox - 190) << c.name;
            // The far end reaches the top, the middle of every row is on the path.
            for (int k = 0; k < c.rows; ++k) {
                // For four rows the lines tested are 560, 400, 240 and 80.
                int y = d->oy - 160 * k;
                bool any = false;
                for (int x = 0; x < d->w; ++x) any |= m.at(f, x, y);
                EXPECT_TRUE(any) << c.name << " row " << k;
            }
        }
    }
}

// The ground is tiled over the whole screen: the wrap seams must look like any
// other place. The fine grain (neighbouring pixels) and the tone (means of
// strips either side) are compared with the same measures taken inside.
TEST(Sprites, GroundTilesWithoutSeams) {
    const Frames& fr = all_sprites().at("spr_fond");
    auto px = fr[0].rgba8();
    int w = fr[0].width(), h = fr[0].height();
    auto lum = [&](int x, int y) {
        // The remainder is taken twice because it is negative for negative input: x = -1 gives -1,
        // then w - 1, the last column. This is how step(0) reads across the seam.
        x = ((x % w) + w) % w;
        y = ((y % h) + h) % h;
        const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
        return double(p[0]) + p[1] + p[2];
    };
    // Across the vertical line just left of column x (or row y when `across_rows`).
    auto step = [&](int at, bool across_rows) {
        int n = across_rows ? w : h;
        double fine = 0, tone = 0;
        for (int i = 0; i < n; i += 16) {
            double a = 0, b = 0;
            for (int j = i; j < std::min(n, i + 16); ++j)
                for (int k = 1; k <= 6; ++k) {
                    double before = across_rows ? lum(j, at - k) : lum(at - k, j);
                    double after = across_rows ? lum(j, at + k - 1) : lum(at + k - 1, j);
                    a += before;
                    b += after;
                    if (k == 1) fine += std::fabs(before - after);
                }
            tone += std::fabs(a - b) / (16 * 6);
        }
        // The number of patches is rounded up: a length of 100 has 7, the last one only 4 long.
        return std::make_pair(fine / n, tone / ((n + 15) / 16));
    };
    for (bool rows : {false, true}) {
        int n = rows ? h : w;
        std::vector<double> fine, tone;
        // Patches reach from at - 6 to at + 5, so keeping 8 away from both ends leaves the seam
        // out of the measures it is judged by.
        for (int at = 8; at < n - 8; at += 3) {
            auto [f, t] = step(at, rows);
            fine.push_back(f);
            tone.push_back(t);
        }
        std::sort(fine.begin(), fine.end());
        std::sort(tone.begin(), tone.end());
        auto [f, t] = step(0, rows);
        EXPECT_LE(f, fine.back()) << (rows ? "rows" : "columns");
        // The seam's grain may equal the roughest place inside, but its tone has to be within the
        // lowest 95% or so, as a shift in shade along a whole line is easily seen.
        EXPECT_LE(t, tone[tone.size() * 95 / 100]) << (rows ? "rows" : "columns");
    }
}

namespace {
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> pcm;
};
// Reads the plain 44-byte header at fixed offsets, so a file with extra chunks before the data
// fails here.
Wav parse_wav(const std::string& s) {
    Wav w;
    // Bytes are little-endian and go through uint8_t so that those from 0x80 up don't turn
    // negative: 0x44 then 0xAC gives 0xAC44, or 44100.
    auto u16 = [&](std::size_t o) { return int(std::uint8_t(s[o])) | int(std::uint8_t(s[o + 1])) << 8; };
    auto u32 = [&](std::size_t o) { return std::uint32_t(u16(o)) | std::uint32_t(u16(o + 2)) << 16; };
    EXPECT_EQ(s.substr(0, 4), "RIFF");
    EXPECT_EQ(s.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);
    w.channels = u16(22);
    w.rate = int(u32(24));
    w.bits = u16(34);
    EXPECT_EQ(s.substr(36, 4), "data");
    std::uint32_t n = u32(40);
    // The data must run exactly to the end of the file, with nothing after it.
    EXPECT_EQ(s.size(), 44 + std::size_t(n));
    w.pcm.resize(n / 2);
    // The samples are copied as they lie, which relies on a little-endian machine.
    std::memcpy(w.pcm.data(), s.data() + 44, n);
    return w;
}
std::vector<float> as_float(const std::vector<std::int16_t>& pcm) {
    std::vector<float> out(pcm.size());
    // 32767 becomes 1.0, the same full scale the peak in decibels is measured against.
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = float(pcm[i]) / 32767.0f;
    return out;
}
std::vector<float> rendered(const char* name) {
    const SoundDef* d = find_sound(name);
    EXPECT_NE(d, nullptr) << name;
    // An unknown name is reported above and yields no samples, so the null definition is not
    // followed.
    return d ? as_float(render_sound(*d)) : std::vector<float>{};
}
}  // namespace

TEST(Sounds, AreCleanMonoAtTheLoudnessOfTheirKind) {
    std::vector<std::future<std::vector<std::int16_t>>> jobs;
    for (auto& s : sound_defs()) jobs.push_back(std::async(std::launch::async, [&s] { return render_sound(s); }));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const SoundDef& def = sound_defs()[i];
        auto pcm = jobs[i].get();
        Wav w = parse_wav(wav_bytes(pcm));
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_FALSE(w.pcm.empty()) << def.name;
        int peak = 0;
        for (auto v : w.pcm) peak = std::max(peak, std::abs(int(v)));
        const double peak_db = 20 * std::log10(peak / 32767.0);
        EXPECT_LE(peak_db, ceiling_db(def.name) + 0.01) << def.name << " goes above its ceiling";
        EXPECT_LE(ceiling_db(def.name), -1) << def.name;
        // At its kind's loudness, unless its peak stopped it below.
        const double lufs = momentary_lufs(as_float(w.pcm));
        if (peak_db < ceiling_db(def.name) - 0.3) {
            EXPECT_NEAR(lufs, loudness_target(def.name), 0.3) << def.name;
        } else {
            EXPECT_LE(lufs, loudness_target(def.name) + 0.3) << def.name;
            EXPECT_GE(lufs, loudness_target(def.name) - 4) << def.name << " is held far below its level by one peak";
        }
        EXPECT_EQ(render_sound(def), pcm) << def.name << " is not deterministic";
        double secs = double(w.pcm.size()) / 44100;
        if (def.loop) {
            // The jump over the loop point is no bigger than the steps inside it.
            std::vector<int> steps;
            for (std::size_t k = 1; k < w.pcm.size(); ++k) steps.push_back(std::abs(w.pcm[k] - w.pcm[k - 1]));
            std::sort(steps.begin(), steps.end());
            int p99 = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(w.pcm.front() - w.pcm.back()), p99) << def.name;
        } else {
            // Faded in and out: no click at either end.
            EXPECT_LT(std::abs(int(w.pcm.front())), 200) << def.name;
            EXPECT_LT(std::abs(int(w.pcm.back())), 200) << def.name;
            EXPECT_LT(secs, 2.5) << def.name;
        }
    }
}

// What the game can make sound at once, as the mixer adds it (attacks
// aligned, the worst case): a star row or the cloud over a step and the slide,
// a step of three, the start over the first step, clicks and the wooden knock
// over the music. Even so each stays 1.5 dB under full scale, which leaves the
// half decibel that peaks between samples may add and keeps it under -1 dBTP
// (tools/mix_loudness.py measures the true peaks of real play).
TEST(Sounds, WhatSoundsAtOnceStaysUnderTheCeiling) {
    struct voice {
        const char* name;
        float gain;  // the game's gain (the slide at its loudest)
    };
    const std::vector<std::vector<voice>> stacks = {
        {{"snd_win_etoiles", 1}, {"snd_timbale_5", 1}, {"step_3", 1}, {"snd_freinage_1", 1}},
        {{"snd_win_etoiles", 1}, {"snd_timbale_5", 1}, {"snd_victoire", 1}, {"step_2", 1}},
        {{"double_pas_1", 1}, {"triple_pas", 1}, {"snd_freinage_1", 1}},
        {{"double_pas_2", 1}, {"triple_pas", 1}, {"tamboutin_3", 1}},
        {{"snd_start", 1}, {"step_3", 1}},
        {{"snd_mort", 1}, {"fille_1", 1}},
        {{"snd_mort", 1}, {"fille_2", 1}},
        {{"snd_mort", 1}, {"fille_3", 1}},
        {{"snd_mort", 1}, {"fille_4", 1}},
        {{"snd_mort", 1}, {"fille_5", 1}},
        {{"snd_mort", 1}, {"fille_6", 1}},
        {{"snd_mort", 1}, {"fille_7", 1}},
        {{"musique", 0.9f}, {"clic_1", 1}},
        {{"musique", 0.9f}, {"snd_bruit_bois", 1}},
        {{"musique", 0.9f}, {"cour_recre", 1.0f}},
    };
    std::map<std::string, std::vector<float>> cache;
    for (const auto& stack : stacks) {
        std::vector<float> sum;
        std::string names;
        for (const auto& v : stack) {
            auto& x = cache[v.name];
            if (x.empty()) x = rendered(v.name);
            if (x.size() > sum.size()) sum.resize(x.size(), 0.0f);
            for (std::size_t i = 0; i < x.size(); ++i) sum[i] += v.gain * x[i];
            names += std::string(v.name) + " ";
        }
        float peak = 0;
        for (float v : sum) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(20 * std::log10(peak), -1.5) << names;
    }
}

// A sound that is cut while it still sounds ends in a click: every one-shot
// has died away (40 dB under its peak) in its last 25 ms.
TEST(Sounds, OneShotsDieAwayBeforeTheyEnd) {
    for (auto& def : sound_defs()) {
        if (def.loop) continue;
        auto x = rendered(def.name);
        const std::size_t tail = 44100 / 40;
        ASSERT_GT(x.size(), tail) << def.name;
        float peak = 0;
        for (float v : x) peak = std::max(peak, std::fabs(v));
        double e = 0;
        for (std::size_t i = x.size() - tail; i < x.size(); ++i) e += double(x[i]) * x[i];
        const double tail_db = 10 * std::log10(e / double(tail) + 1e-20) - 20 * std::log10(peak);
        EXPECT_LT(tail_db, -40) << def.name << " is cut while it sounds";
    }
}

namespace {
// The share of a sound's energy above hz, in dB.
double energy_above_db(const std::vector<float>& x, float hz) {
    Biquad h1 = Biquad::highpass(hz), h2 = Biquad::highpass(hz);
    double all = 0, high = 0;
    for (float v : x) {
        const float y = h2(h1(v));
        all += double(v) * v;
        high += double(y) * y;
    }
    return 10 * std::log10(high / all + 1e-20);
}
}  // namespace

// The start jingle and the girl's voice hold nothing shrill: a whistle and
// marimba bars, a child's throat, have next to nothing above 10 kHz.
TEST(Sounds, TonesAndVoicesHoldNoShrillPartial) {
    for (const char* n : {"snd_start", "fille_1", "fille_2", "fille_3", "fille_5", "fille_6", "fille_7"})
        EXPECT_LT(energy_above_db(rendered(n), 10000), -40) << n;
}

// The giggle is a voice: in each "hi" the sound repeats at the pitch of a
// child's voice (a periodic glottal source, not noise), and its vowel's upper
// formants carry real weight against the fundamental (not a bare tone).
TEST(Sounds, TheGiggleIsAVoicedChildsVoice) {
    const auto x = rendered("fille_1");
    const std::size_t win = 44100 / 50;  // 20 ms
    int voiced = 0, windows = 0;
    for (std::size_t at = 0; at + win < x.size(); at += win) {
        double e = 0;
        for (std::size_t i = at; i < at + win; ++i) e += double(x[i]) * x[i];
        if (10 * std::log10(e / double(win) + 1e-20) < -35) continue;  // the gaps between the hi's
        ++windows;
        // Normalised autocorrelation over the lags of 300 to 700 Hz.
        double best = 0;
        for (std::size_t lag = 44100 / 700; lag <= 44100 / 300; ++lag) {
            double c = 0, a = 0, b = 0;
            for (std::size_t i = at; i + lag < at + win; ++i) {
                c += double(x[i]) * x[i + lag];
                a += double(x[i]) * x[i];
                b += double(x[i + lag]) * x[i + lag];
            }
            best = std::max(best, c / std::sqrt(a * b + 1e-20));
        }
        if (best > 0.7) ++voiced;
    }
    ASSERT_GT(windows, 8);
    EXPECT_GE(voiced, windows * 3 / 4) << voiced << " of " << windows << " loud windows voiced";
    EXPECT_GT(energy_above_db(x, 1500), -15) << "no formants above the fundamental";
}

TEST(Sounds, StepsAndDrumsAreStillHeardOnAPhoneSpeaker) {
    // A phone gives back little below 300 Hz: a step whose weight lies there
    // all but vanishes in play.
    for (const char* n : {"step_1", "step_2", "step_3", "double_pas_1", "double_pas_2", "triple_pas", "snd_timbale_5",
                          "snd_batterie"}) {
        auto x = rendered(n);
        // Passing 300 may lower the measured loudness by less than 8: a step at -20 must still
        // measure above -28.
        EXPECT_GT(momentary_lufs(x, 300), momentary_lufs(x) - 8) << n;
    }
}

TEST(Sounds, LengthsFitTheirUse) {
    struct Case {
        const char* name;
        double lo, hi;
    };
    const Case cases[] = {{"snd_freinage_1", 0.9, 1.1}, {"cour_recre", 5.5, 6.5}, {"musique", 8, 16.01},
                          {"snd_batterie", 0.5, 1.2},   {"snd_woosh", 0.4, 0.7},  {"snd_mort", 1.2, 2.4},
                          {"snd_victoire", 1.2, 2.0},   {"snd_start", 0.3, 1.0},  {"fille_1", 0.2, 1.2},
                          {"fille_2", 0.2, 1.2},        {"fille_3", 0.2, 1.2},    {"fille_4", 0.2, 1.2},
                          {"fille_5", 0.2, 1.2},        {"fille_6", 0.2, 1.2},    {"fille_7", 0.2, 1.2}};
    for (auto& c : cases) {
        const SoundDef* d = find_sound(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        double secs = double(render_sound(*d).size()) / 44100;
        EXPECT_GE(secs, c.lo) << c.name;
        EXPECT_LE(secs, c.hi) << c.name;
    }
}

TEST(Fonts, Utf8DecodingSkipsWhatIsNotUtf8) {
    struct Case {
        std::string in;
        std::vector<std::uint32_t> out;
    };
    // Bad input is dropped without a replacement character, and decoding picks up again at the
    // next good one. Overlong means a character written in more bytes than it needs, here '/' in
    // two. When adding cases, remember that a hex escape swallows any hex digits after it, so the
    // letters placed right behind one are t, x and z.
    const Case cases[] = {
        {"ab", {'a', 'b'}},
        {"\xc3\xa9t\xc3\xa9", {0xe9, 't', 0xe9}},
        {"\xe5\xbc\x80\xe5\xa7\x8b", {0x5f00, 0x59cb}},
        {"\xf0\x9f\x98\x80", {0x1f600}},
        {"a\xffz", {'a', 'z'}},               // stray byte
        {"\xe5\xbc", {}},                     // cut short
        {"\xc0\xaf", {}},                     // overlong
        {"\xed\xa0\x80x", {'x'}},             // surrogate
    };
    for (auto& c : cases) EXPECT_EQ(decode_utf8(c.in), c.out) << c.in;
}

TEST(Fonts, AtlasesHoldTheGamesTextAndTheirBaseSets) {
    FontText text;
    // Only characters from 128 up are asked for, as the printable ASCII ones must be in each font
    // regardless, which is checked further down. The last one, U+1F642, is there to be missing.
    for (std::uint32_t c : decode_utf8("开始 Œuvre «là» 🙂")) if (c >= 128) text.codepoints.insert(c);
    for (auto& def : font_defs()) {
        FontAtlas a, b;
        std::string err;
        ASSERT_TRUE(build_font(def, text, a, err)) << err;
        // Built a second time from the same input, so that any dependence on chance or on leftover
        // state shows in the coverage or the metrics.
        ASSERT_TRUE(build_font(def, text, b, err)) << err;
        EXPECT_EQ(a.coverage, b.coverage) << def.name;
        EXPECT_EQ(font_metrics_text(a), font_metrics_text(b)) << def.name;
        // Power-of-two atlas, every glyph inside it.
        EXPECT_EQ(a.width & (a.width - 1), 0);
        EXPECT_EQ(a.height & (a.height - 1), 0);
        std::set<std::uint32_t> have;
        for (auto& g : a.glyphs) {
            have.insert(g.codepoint);
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            // A glyph may touch the right or bottom edge, since x + w is one past its last column.
            EXPECT_LE(g.x + g.w, a.width);
            EXPECT_LE(g.y + g.h, a.height);
        }
        for (std::uint32_t c = 32; c <= 126; ++c) EXPECT_TRUE(have.count(c)) << def.name << " " << c;
        EXPECT_GT(a.ascent, 0);
        EXPECT_LT(a.descent, 0);
        // Wrapping the literal in std::string makes this compare text, even if the name is a plain
        // char pointer. Fonts other than the two named get an empty list and add nothing to check.
        std::string chinese = def.name == std::string("font_chinoise") ? "开始！？：，。（）～、这些格子你输啦" : "";
        std::string latin = def.name == std::string("font_craie") ? "Œœ’“”…«»éàçÿ" : "";
        for (std::uint32_t c : decode_utf8(chinese + latin)) EXPECT_TRUE(have.count(c)) << def.name << " U+" << std::hex << c;
        // A character the font lacks is reported, not packed as a blank box.
        EXPECT_FALSE(have.count(0x1f642)) << def.name;
        EXPECT_TRUE(std::count(a.missing.begin(), a.missing.end(), 0x1f642u)) << def.name;
        // The first line is the font line.
        std::string m = font_metrics_text(a);
        // rfind() with position 0 can match only at the very start, so this tests for a prefix.
        // The space after 64 keeps a number such as 640 from passing.
        EXPECT_EQ(m.rfind("font " + std::string(def.name) + " 64 ", 0), 0u) << m.substr(0, 40);
    }
}
