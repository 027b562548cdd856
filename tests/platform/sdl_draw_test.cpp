// The off-screen renderer: quads and rectangles land on the right pixels in
// the right colours, and screenshots hold what was drawn.
#include <gtest/gtest.h>
#include <unistd.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/view.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_platform.h"

namespace {

namespace fs = std::filesystem;

using pixel = std::array<int, 3>;
constexpr pixel asphalt{0x30, 0x34, 0x3c};
constexpr pixel red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// How turned and mirrored quads are drawn: SDL's turned copy, two triangles,
// or (as a window's software renderer draws) from kept copies.
enum class way { copy, triangles, kept };

// An 8 x 8 image: red top left, green top right, blue bottom left, white bottom right.
bool write_quadrants(const std::string& path) {
    std::vector<unsigned char> px(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            pixel c = y < 4 ? (x < 4 ? red : green) : (x < 4 ? blue : white);
            unsigned char* o = &px[std::size_t(y * 8 + x) * 4];
            o[0] = (unsigned char)c[0], o[1] = (unsigned char)c[1], o[2] = (unsigned char)c[2], o[3] = 255;
        }
    return stbi_write_png(path.c_str(), 8, 8, 4, px.data(), 8 * 4) != 0;
}

// Forwards every call to the backend; with repeats, draws each finished
// frame that many times more, so that the last one comes from kept copies.
struct repeated : eng::draw_backend {
    eng::draw_backend* real = nullptr;
    int repeats = 0;
    eng::view shown;
    struct call {
        enum { quad, rect, blend } kind;
        eng::quad q;
        double x1, y1, x2, y2, alpha;
        eng::rgb colour;
        eng::blend b;
    };
    std::vector<call> frame;

    int load_texture(const std::string& path) override { return real->load_texture(path); }
    void begin_frame(const eng::view& v) override {
        shown = v;
        frame.clear();
        real->begin_frame(v);
    }
    void draw_quad(const eng::quad& q) override {
        frame.push_back({call::quad, q, 0, 0, 0, 0, 0, 0, eng::blend::normal});
        real->draw_quad(q);
    }
    void fill_rect(double x1, double y1, double x2, double y2, eng::rgb colour, double alpha) override {
        frame.push_back({call::rect, {}, x1, y1, x2, y2, alpha, colour, eng::blend::normal});
        real->fill_rect(x1, y1, x2, y2, colour, alpha);
    }
    void set_blend(eng::blend b) override {
        frame.push_back({call::blend, {}, 0, 0, 0, 0, 0, 0, b});
        real->set_blend(b);
    }
    void end_frame() override {
        real->end_frame();
        for (int i = 0; i < repeats; ++i) {
            real->begin_frame(shown);
            for (const auto& c : frame) {
                if (c.kind == call::quad) real->draw_quad(c.q);
                if (c.kind == call::rect) real->fill_rect(c.x1, c.y1, c.x2, c.y2, c.colour, c.alpha);
                if (c.kind == call::blend) real->set_blend(c.b);
            }
            real->end_frame();
        }
    }
    bool save_png(const std::string& path) override { return real->save_png(path); }
};

// A 384 x 512 surface showing a view scrolled down by 100 units: half a pixel
// a unit, so playfield (x, y) lands on pixel (x / 2, (y - 100) / 2). Turned
// and mirrored quads go by each of the ways the backend has.
struct offscreen : ::testing::TestWithParam<way> {
    fs::path dir;
    plat::sdl_platform p;
    repeated rep;
    eng::draw_backend* d = nullptr;
    eng::view v;
    int quadrants = -1;  // 8 x 8: red top left, green top right, blue bottom left, white bottom right
    std::vector<unsigned char> shot;
    int shot_w = 0, shot_h = 0;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("marelle_draw_" + std::to_string(getpid()) + "_" + std::to_string(int(GetParam())) +
               std::to_string(std::hash<std::string>{}(
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name())));
        fs::create_directories(dir);
        ASSERT_EQ(p.open_offscreen(384, 512), "");
        ASSERT_NE(p.draw(), nullptr);
        auto& sdl = dynamic_cast<plat::sdl_draw&>(*p.draw());
        sdl.set_turn_by_triangles(GetParam() != way::copy);
        sdl.set_kept_copies(GetParam() == way::kept);
        rep.real = p.draw();
        // Past the frame that asks, the next that makes the copy, and long
        // enough for a fade to get a copy of its own.
        rep.repeats = GetParam() == way::kept ? 12 : 0;
        d = &rep;
        std::string path = (dir / "quadrants.png").string();
        ASSERT_TRUE(write_quadrants(path));
        quadrants = d->load_texture(path);
        ASSERT_GE(quadrants, 0);
        v.adapt(384, 512);
        v.top = 100;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 100-unit square of the quadrant texture: 12.5 units a texel.
    eng::quad square(double x, double y, double ox, double oy) const {
        eng::quad q;
        q.texture = quadrants;
        q.sw = q.sh = 8;
        q.x = x, q.y = y, q.ox = ox, q.oy = oy;
        q.xscale = q.yscale = 12.5;
        return q;
    }
    void snap() {
        d->end_frame();
        std::string path = (dir / "shot.png").string();
        ASSERT_TRUE(d->save_png(path));
        p.present();
        int n = 0;
        unsigned char* px = stbi_load(path.c_str(), &shot_w, &shot_h, &n, 3);
        ASSERT_NE(px, nullptr);
        shot.assign(px, px + shot_w * shot_h * 3);
        stbi_image_free(px);
    }
    pixel at(int x, int y) const {
        const unsigned char* o = &shot[std::size_t(y * shot_w + x) * 3];
        return {o[0], o[1], o[2]};
    }
};

void expect_near(pixel got, pixel want, const std::string& where, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[std::size_t(i)], want[std::size_t(i)], tolerance)
            << where << ": got " << got[0] << "," << got[1] << "," << got[2];
}

TEST_P(offscreen, ScreenshotIsTheWholeSurface) {
    d->begin_frame(v);
    snap();
    EXPECT_EQ(shot_w, 384);
    EXPECT_EQ(shot_h, 512);
    expect_near(at(0, 0), asphalt, "corner", 0);
    expect_near(at(383, 511), asphalt, "far corner", 0);
}

// Where each colour of the quadrant texture ends up (sampled at the centre of
// each 25-pixel quarter of a 50-pixel square) as the quad is placed,
// mirrored and turned.
TEST_P(offscreen, QuadsArePlacedMirroredAndTurned) {
    struct row {
        const char* name;
        double ox, oy, xscale, yscale, angle;
        // Colours at the square's top left, top right, bottom left, bottom right quarters.
        pixel tl, tr, bl, br;
        int left, top;  // the square's top-left pixel
    };
    // Every quad's origin is at playfield (200, 300): pixel (100, 100).
    const row rows[] = {
        {"origin at the top left", 0, 0, 12.5, 12.5, 0, red, green, blue, white, 100, 100},
        {"origin at the centre", 4, 4, 12.5, 12.5, 0, red, green, blue, white, 75, 75},
        {"origin at the bottom right", 8, 8, 12.5, 12.5, 0, red, green, blue, white, 50, 50},
        {"mirrored left to right", 0, 0, -12.5, 12.5, 0, green, red, white, blue, 50, 100},
        {"mirrored top to bottom", 0, 0, 12.5, -12.5, 0, blue, white, red, green, 100, 50},
        {"turned 90 degrees counter-clockwise", 4, 4, 12.5, 12.5, 90, green, white, red, blue, 75, 75},
        {"turned 180 degrees", 4, 4, 12.5, 12.5, 180, white, blue, green, red, 75, 75},
        {"turned around a corner", 0, 0, 12.5, 12.5, -90, blue, red, white, green, 50, 100},
    };
    for (const auto& r : rows) {
        d->begin_frame(v);
        auto q = square(200, 300, r.ox, r.oy);
        q.xscale = r.xscale, q.yscale = r.yscale, q.angle = r.angle;
        d->draw_quad(q);
        snap();
        std::string name = r.name;
        expect_near(at(r.left + 12, r.top + 12), r.tl, name + ", top left");
        expect_near(at(r.left + 37, r.top + 12), r.tr, name + ", top right");
        expect_near(at(r.left + 12, r.top + 37), r.bl, name + ", bottom left");
        expect_near(at(r.left + 37, r.top + 37), r.br, name + ", bottom right");
        expect_near(at(r.left - 5, r.top + 25), asphalt, name + ", left of it");
        expect_near(at(r.left + 55, r.top + 25), asphalt, name + ", right of it");
    }
}

TEST_P(offscreen, SourceRectanglePicksPartOfTheTexture) {
    for (double angle : {0.0, 360.0}) {
        d->begin_frame(v);
        auto q = square(200, 300, 0, 0);
        q.sx = 4, q.sy = 4, q.sw = 4, q.sh = 4;  // the white quarter alone, 50 units square
        q.angle = angle;
        d->draw_quad(q);
        snap();
        expect_near(at(112, 112), white, angle ? "inside, turned" : "inside");
        expect_near(at(130, 112), asphalt, "beyond its 25 pixels");
    }
}

TEST_P(offscreen, ColourAlphaAndBlend) {
    struct row {
        const char* name;
        eng::rgb colour;
        double alpha;
        eng::blend blend;
        pixel red_quarter, white_quarter;
    };
    const row rows[] = {
        {"tinted", 0x808080, 1, eng::blend::normal, {128, 0, 0}, {128, 128, 128}},
        {"tinted yellow", 0xFFFF00, 1, eng::blend::normal, {255, 0, 0}, {255, 255, 0}},
        {"half transparent", eng::c_white, 0.5, eng::blend::normal, {152, 26, 30}, {152, 154, 158}},
        {"added", 0x808080, 1, eng::blend::additive, {128 + 0x30, 0x34, 0x3c}, {128 + 0x30, 128 + 0x34, 128 + 0x3c}},
        {"added, half transparent", eng::c_white, 0.5, eng::blend::additive, {128 + 0x30, 0x34, 0x3c},
         {128 + 0x30, 128 + 0x34, 128 + 0x3c}},
    };
    // A full turn draws the same square by the turning path.
    for (double angle : {0.0, 360.0})
    for (const auto& r : rows) {
        d->begin_frame(v);
        d->set_blend(r.blend);
        auto q = square(200, 300, 0, 0);
        q.colour = r.colour;
        q.alpha = r.alpha;
        q.angle = angle;
        d->draw_quad(q);
        snap();
        std::string name = std::string(r.name) + (angle ? ", turned" : "");
        expect_near(at(112, 112), r.red_quarter, name + ", red quarter");
        expect_near(at(137, 137), r.white_quarter, name + ", white quarter");
    }
}

TEST_P(offscreen, TintDoesNotLeakIntoTheNextQuad) {
    d->begin_frame(v);
    auto q = square(200, 300, 0, 0);
    q.colour = 0x000000;
    d->draw_quad(q);
    q = square(400, 300, 0, 0);
    d->draw_quad(q);
    d->set_blend(eng::blend::additive);
    d->draw_quad(square(200, 500, 0, 0));
    d->set_blend(eng::blend::normal);
    d->draw_quad(square(400, 500, 0, 0));
    snap();
    expect_near(at(112, 112), {0, 0, 0}, "tinted black");
    expect_near(at(212, 112), red, "drawn after it, untinted");
    expect_near(at(112, 212), {255, 0x34, 0x3c}, "added");
    expect_near(at(212, 212), red, "drawn after it, blended");
}

TEST_P(offscreen, NothingIsDrawnForNoTextureOrNoAlpha) {
    d->begin_frame(v);
    auto q = square(200, 300, 0, 0);
    q.texture = -1;
    d->draw_quad(q);
    q.texture = 99;
    d->draw_quad(q);
    q = square(200, 300, 0, 0);
    q.alpha = 0;
    d->draw_quad(q);
    q = square(200, 300, 0, 0);
    q.xscale = 0;
    d->draw_quad(q);
    snap();
    expect_near(at(112, 112), asphalt, "where the quads would be", 0);
    EXPECT_EQ(d->load_texture((dir / "missing.png").string()), -1);
}

// Decoded when first drawn: nothing is decoded at load, the picture is the
// same, and an image that comes after it was loaded is drawn once it is there.
TEST_P(offscreen, ImagesDecodedWhenFirstDrawnDrawTheSameAndMayComeLater) {
    auto& sdl = dynamic_cast<plat::sdl_draw&>(*p.draw());
    sdl.set_decode_on_first_draw(true);
    sdl.set_files_may_come_later(true);
    const int made = sdl.textures_made();
    const int same = d->load_texture((dir / "quadrants.png").string());
    const std::string later = (dir / "later.png").string();
    const int coming = d->load_texture(later);
    ASSERT_GE(same, 0);
    ASSERT_GE(coming, 0) << "a file still to come is no error yet";
    EXPECT_EQ(sdl.textures_made(), made) << "nothing decoded at load";
    auto q = square(100, 100, 0, 0);
    q.texture = same;
    auto r = square(400, 500, 0, 0);
    r.texture = coming;
    d->begin_frame(v);
    d->draw_quad(q);
    d->draw_quad(r);
    snap();
    expect_near(at(50 + 5, 0 + 5), red, "the first image, as loaded at once");
    expect_near(at(200 + 5, 200 + 5), asphalt, "the image not there yet", 0);
    fs::copy_file(dir / "quadrants.png", later);
    d->begin_frame(v);
    d->draw_quad(r);
    snap();
    expect_near(at(200 + 5, 200 + 5), red, "the image once it came");
    EXPECT_EQ(sdl.textures_made(), made + 2);
}

TEST_P(offscreen, QuadsHalfOffTheEdgeStillShowTheirVisiblePart) {
    d->begin_frame(v);
    d->draw_quad(square(-50, 300, 0, 0));  // pixels -25 to 25
    auto turned = square(768, 100, 4, 4);  // centred on the right edge, at the top
    turned.angle = 45;
    d->draw_quad(turned);
    snap();
    expect_near(at(12, 112), green, "the right half of the first");
    expect_near(at(366, 1), red, "the turned one's top left, now at the top");
    expect_near(at(380, 18), blue, "its bottom left, now on its left");
}

TEST_P(offscreen, RectanglesFollowTheViewAndOverlay) {
    eng::view shifted = v;
    shifted.x = 40;  // the screen trembles 40 units to the right: everything moves 20 pixels left
    d->begin_frame(shifted);
    d->fill_rect(240, 300, 440, 500, 0x00FF00, 1);  // pixels 100..200, 100..200
    d->fill_rect(440, 700, 240, 600, 0xFF0000, 1);  // corners given the other way round
    d->fill_rect(240, 300, 340, 400, 0xFFFFFF, 0.5);
    d->set_blend(eng::blend::additive);
    d->fill_rect(400, 460, 440, 500, 0x0000FF, 1);
    snap();
    expect_near(at(150, 150), green, "inside");
    expect_near(at(95, 150), asphalt, "left of it");
    expect_near(at(205, 150), asphalt, "right of it");
    expect_near(at(150, 275), red, "given backwards");
    expect_near(at(110, 110), {128, 255, 128}, "half white over green");
    expect_near(at(190, 190), {0, 255, 255}, "blue added to green");
}

TEST_P(offscreen, PumpFitsTheViewToTheSurface) {
    eng::runtime r;
    EXPECT_TRUE(p.pump(r));
    EXPECT_EQ(r.view.display_w, 384);
    EXPECT_EQ(r.view.display_h, 512);
    EXPECT_DOUBLE_EQ(r.view.width, 768);
    EXPECT_DOUBLE_EQ(r.view.height, 1024);
    EXPECT_EQ(p.display_w(), 384);
    EXPECT_EQ(p.display_h(), 512);
}

// A draw made from a kept copy lands on the pixels the direct draw covered,
// in the same colours (within the rounding of SDL's blenders), whether it
// comes from its own copy or from an unfaded one faded as it is drawn; a
// turned one may move by a pixel at its edges.
// The window's software renderer alone keeps copies.
struct kept : offscreen {};

TEST_P(kept, CopiesDrawWhatTheDirectDrawDrew) {
    const auto& sdl = dynamic_cast<const plat::sdl_draw&>(*p.draw());
    rep.repeats = 0;
    struct row {
        const char* name;
        double x, y, xscale, yscale, angle, alpha;
        eng::rgb colour;
        eng::blend blend;
        int most_differing;  // pixels more than 2 levels apart
    };
    const row rows[] = {
        {"scaled", 200, 300, 12.5, 12.5, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"at a fraction of a pixel", 201.3, 300.7, 12.5, 12.5, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"across the left edge", -50, 300, 12.5, 12.5, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"across the top edge", 200, 80, 12.5, 12.5, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"across the bottom right corner", 740, 1100, 12.5, 12.5, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"mirrored both ways", 200, 300, -12.5, -12.5, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"stretched", 200, 300, 30, 7, 0, 1, eng::c_white, eng::blend::normal, 0},
        {"tinted", 200, 300, 12.5, 12.5, 0, 1, 0x8080ff, eng::blend::normal, 0},
        {"faded", 200, 300, 12.5, 12.5, 0, 0.5, eng::c_white, eng::blend::normal, 0},
        {"tinted, faded and added", 200, 300, 12.5, 12.5, 0, 0.4, 0xff8040, eng::blend::additive, 0},
        {"turned", 200, 300, 12.5, 12.5, 30, 1, eng::c_white, eng::blend::normal, 250},
        {"turned, mirrored and faded", 201.3, 300.7, -12.5, 12.5, -75, 0.6, 0x80ff80, eng::blend::normal, 250},
    };
    for (const auto& r : rows) {
        auto q = square(r.x, r.y, 4, 4);
        q.xscale = r.xscale, q.yscale = r.yscale, q.angle = r.angle, q.alpha = r.alpha, q.colour = r.colour;
        std::vector<std::vector<unsigned char>> shots;
        for (int f = 0; f < 12; ++f) {
            d->begin_frame(v);
            d->set_blend(r.blend);
            d->draw_quad(q);
            d->set_blend(eng::blend::normal);
            snap();
            // The first frame is drawn directly, the second from a copy
            // (faded ones: the unfaded copy), the last from its own copy.
            if (f == 0 || f == 1 || f == 11) shots.push_back(shot);
        }
        EXPECT_GT(sdl.copies().size(), 0u) << r.name;
        for (std::size_t k = 1; k < shots.size(); ++k) {
            int differing = 0;
            for (std::size_t i = 0; i < shots[0].size(); i += 3)
                for (std::size_t c = 0; c < 3; ++c)
                    if (std::abs(int(shots[0][i + c]) - int(shots[k][i + c])) > 2) {
                        ++differing;
                        break;
                    }
            EXPECT_LE(differing, r.most_differing) << r.name << (k == 1 ? ", the second frame" : ", the last frame");
        }
    }
}

TEST_P(kept, CopiesStayWithinTheirBudgetAndGoWhenIdle) {
    const auto& sdl = dynamic_cast<const plat::sdl_draw&>(*p.draw());
    rep.repeats = 0;
    // Ever new sizes: each asked for in two frames, then never again.
    for (int f = 0; f < 400; ++f) {
        d->begin_frame(v);
        for (int n = 0; n < 4; ++n) {
            auto q = square(100 + 150 * n, 300, 0, 0);
            q.xscale = q.yscale = 40 + (f / 2) % 200 + n * 0.01;
            d->draw_quad(q);
        }
        d->end_frame();
        ASSERT_LE(sdl.copies().bytes(), plat::kept_copies::default_budget) << "frame " << f;
    }
    EXPECT_GT(sdl.copies().made(), 100);
    for (long f = 0; f <= plat::kept_copies::idle_frames + 8; ++f) {
        d->begin_frame(v);
        d->end_frame();
    }
    EXPECT_EQ(sdl.copies().size(), 0u);
    EXPECT_EQ(sdl.copies().bytes(), 0u);
}

// A window's software renderer draws a display larger than 720 x 1280 at
// that size and scales the frame once: what it shows is what the direct
// frame shows, on the same pixels of the output (the bars around the view
// included, so that touches still land where they are seen), only softer at
// the edges of what is drawn.
TEST(scaled_frame, DrawsWhatTheDirectFrameDraws) {
    const fs::path dir = fs::temp_directory_path() / ("marelle_scaled_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string texture = (dir / "quadrants.png").string();
    ASSERT_TRUE(write_quadrants(texture));

    struct shot {
        std::vector<unsigned char> px;
        int w = 0, h = 0, frame_w = 0, frame_h = 0;
    };
    // Twelve frames of the same scene, as a window draws it (kept copies,
    // nearest sampling), the last one saved.
    auto draw = [&](int w, int h, bool limited) {
        shot out;
        plat::sdl_platform p;
        EXPECT_EQ(p.open_offscreen(w, h), "");
        auto& d = dynamic_cast<plat::sdl_draw&>(*p.draw());
        d.set_nearest_sampling(true);
        d.set_kept_copies(true);
        if (limited) d.set_frame_limit(720, 1280);
        const int t = d.load_texture(texture);
        EXPECT_GE(t, 0);
        eng::view v;
        v.adapt(1080, 1920);  // 9:16, whatever the output: bars on a wider one
        v.top = 100;
        const std::string path = (dir / ("shot_" + std::to_string(w) + (limited ? "_scaled" : "") + ".png")).string();
        for (int f = 0; f < 12; ++f) {
            d.begin_frame(v);
            const struct {
                double x, y, scale, angle, alpha;
                eng::rgb colour;
                eng::blend blend;
            } quads[] = {
                {300, 500, 25, 0, 1, eng::c_white, eng::blend::normal},
                {700, 900, -18.3, 0, 1, eng::c_white, eng::blend::normal},
                {500, 1400, 20, 30, 1, eng::c_white, eng::blend::normal},
                {600, 700, 30, 0, 0.5, 0x8080ff, eng::blend::normal},
                {350, 1200, 15, 0, 0.4, 0xff8040, eng::blend::additive},
                {-20, 300, 20, 0, 1, eng::c_white, eng::blend::normal},  // across the left edge
            };
            for (const auto& c : quads) {
                eng::quad q;
                q.texture = t;
                q.sw = q.sh = 8;
                q.ox = q.oy = 4;
                q.x = c.x, q.y = c.y, q.xscale = q.yscale = c.scale, q.angle = c.angle, q.alpha = c.alpha;
                q.colour = c.colour;
                d.set_blend(c.blend);
                d.draw_quad(q);
            }
            d.set_blend(eng::blend::normal);
            d.fill_rect(100, 1700, 500, 1900, 0x00ff00, 1);
            d.fill_rect(300, 1750, 900, 1850, 0xffffff, 0.5);
            d.end_frame();
            if (f == 11) {
                EXPECT_TRUE(d.save_png(path));
            }
            p.present();
        }
        out.frame_w = d.frame_w(), out.frame_h = d.frame_h();
        int n = 0;
        unsigned char* got = stbi_load(path.c_str(), &out.w, &out.h, &n, 3);
        EXPECT_NE(got, nullptr);
        if (got) out.px.assign(got, got + std::size_t(out.w) * std::size_t(out.h) * 3);
        stbi_image_free(got);
        return out;
    };
    const struct {
        const char* name;
        int w, h;
        int frame_w, frame_h;  // the size the scaled frame is drawn at
    } rows[] = {
        {"a 1080 x 1920 phone", 1080, 1920, 720, 1280},
        {"a wider display, with bars", 1300, 1920, 720, 1280},
        {"a taller display, with bars", 1080, 2400, 720, 1280},
        {"a display within the limit", 720, 1280, 720, 1280},
    };
    for (const auto& r : rows) {
        const shot direct = draw(r.w, r.h, false), scaled = draw(r.w, r.h, true);
        ASSERT_EQ(scaled.w, r.w) << r.name;
        ASSERT_EQ(scaled.h, r.h) << r.name;
        ASSERT_EQ(direct.px.size(), scaled.px.size()) << r.name;
        EXPECT_EQ(scaled.frame_w, r.frame_w) << r.name;
        EXPECT_EQ(scaled.frame_h, r.frame_h) << r.name;
        // Pixels apart by more than a rounding, and by more than an edge's softening.
        long apart = 0, far_apart = 0, total = 0;
        for (std::size_t i = 0; i < direct.px.size(); i += 3) {
            int most = 0;
            for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(direct.px[i + c]) - int(scaled.px[i + c])));
            apart += most > 3;
            far_apart += most > 96;
            total += 1;
        }
        if (r.w == 720) {
            EXPECT_EQ(apart, 0) << r.name << ": drawn directly";
            continue;
        }
        // Every pixel off by more than a rounding lies on an edge: a few in a hundred.
        EXPECT_LT(double(apart) / double(total), 0.02) << r.name;
        EXPECT_LT(double(far_apart) / double(total), 0.004) << r.name;
        EXPECT_GT(apart, 0) << r.name << ": not scaled at all";
        // The bars and the frame's corners are the same pixels in both.
        auto at = [&](const shot& s, int x, int y) {
            const unsigned char* o = &s.px[std::size_t(y * s.w + x) * 3];
            return pixel{o[0], o[1], o[2]};
        };
        const double k = std::min(r.w / 1080.0, r.h / 1920.0);
        const int port_w = int(std::lround(1080 * k)), port_h = int(std::lround(1920 * k));
        const int x0 = (r.w - port_w) / 2, y0 = (r.h - port_h) / 2;
        for (auto [x, y] : {std::pair{x0, y0 + port_h - 1}, std::pair{x0 + port_w - 1, y0 + 1}}) {
            EXPECT_EQ(at(scaled, x, y), at(direct, x, y)) << r.name << " at " << x << "," << y;
            expect_near(at(scaled, x, y), asphalt, r.name, 0);
        }
        if (x0 > 0) {
            EXPECT_EQ(at(scaled, x0 - 1, r.h / 2), at(direct, x0 - 1, r.h / 2)) << r.name << ": the bar";
        }
        if (y0 > 0) {
            EXPECT_EQ(at(scaled, r.w / 2, y0 - 1), at(direct, r.w / 2, y0 - 1)) << r.name << ": the bar";
        }
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(TurnedBy, offscreen, ::testing::Values(way::copy, way::triangles, way::kept),
                         [](const auto& i) {
                             return i.param == way::copy ? "copy" : i.param == way::triangles ? "triangles" : "kept";
                         });
INSTANTIATE_TEST_SUITE_P(Software, kept, ::testing::Values(way::kept), [](const auto&) { return "window"; });

TEST(sdl_platform, OffscreenRefusesNonsenseAndASecondOpening) {
    plat::sdl_platform p;
    EXPECT_NE(p.open_offscreen(0, 100), "");
    EXPECT_EQ(p.open_offscreen(10, 10), "");
    EXPECT_NE(p.open_offscreen(10, 10), "");
}

TEST(sdl_platform, OnlyWebAddressesAreOpened) {
    plat::sdl_platform p;
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", ""})
        EXPECT_FALSE(p.services()->open_url(refused)) << refused;
}

}  // namespace
