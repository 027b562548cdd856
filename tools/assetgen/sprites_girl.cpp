// The girl who drew the track, her faces, and her speech bubble. Her face is
// left without features; the expressions are drawn over it at the same origin.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

namespace {

// Where her face is, shared by the body and the expressions.
constexpr Vec2 kFace{100, 80};
constexpr float kFaceR = 44;
constexpr Vec2 kEyeL{82, 82}, kEyeR{118, 82};
constexpr Vec2 kMouth{100, 104};

const Color kSkin = rgb(0xffd9bd);
const Color kHair = rgb(0x8a5634);
const Color kDress = rgb(0xff6f91);
const Color kLine = rgb(0xf4f2ea);
const Color kInk = rgb(0x3b2626);  // features: dark, so they read on the skin

// A solid pastel fill with a scribbled chalk texture on top: she must read as a
// character, not as a drawing of one on the ground.
void body_fill(Image& img, Rng& rng, const Sdf& s, Color c, float angle, float base = 0.82f) {
    soft_fill(img, s, c, base);
    scribble_fill(img, rng, s, mix(c, rgb(0xffffff), 0.35f), angle, 5.5f, 4.5f, 0.45f, 3);
}

void line(ChalkLayer& L, Rng& rng, const Polyline& p, float w = 4.5f) {
    Stroke st = doodle_line(w);
    st.gaps = 0.02f;
    L.line(rng, p, st);
}

}  // namespace

namespace {

// Both arms thrown up, a stick of chalk in each fist: over the dress, under
// the pigtails that hang in front of them.
void cheering_arms(Image& img, Rng& rng, ChalkLayer& L, const Stroke& st) {
    const int W = img.width(), H = img.height();
    for (int side = -1; side <= 1; side += 2) {
        auto at = [&](float x, float y) { return Vec2{100 + side * (x - 100), y}; };  // mirrored for the right arm
        const Polyline arm = {at(72, 140), at(46, 112), at(30, 62)};
        body_fill(img, rng, capsule_sdf(spline(arm, 6), 7), kSkin, 0.9f);
        line(L, rng, spline({at(66, 146), at(39, 114), at(23, 64)}, 6));
        line(L, rng, spline({at(78, 134), at(53, 110), at(37, 60)}, 6));
        const Vec2 hand = at(29, 54);
        body_fill(img, rng, circle_sdf(hand, 8.5f), kSkin, 0.5f);
        L.loop(rng, circle_points(hand, 8.5f, 8.5f, 0, 2 * kPi, 20), st, 4);
        const Vec2 a = at(27, 46), b = at(22, 26);
        soft_fill(img, capsule_sdf({a, b}, 4.2f), rgb(side < 0 ? chalk::yellow : chalk::sky), 1.0f);
        ChalkLayer S(W, H, std::uint32_t(rng.next()));
        S.loop(rng, {a + Vec2{-4, 0}, a + Vec2{4, 0}, b + Vec2{4, 0}, b + Vec2{-4, 0}}, doodle_line(2.5f), 3);
        S.resolve(img, rgb(0xfff6d0), 0.9f, 0.5f);
    }
}

// The girl standing, the stick of chalk held up in her left fist; cheering,
// both arms up.
void draw_girl(Image& img, Rng& rng, bool cheering) {
    const int W = 200, H = 300;
    ChalkLayer L(W, H, std::uint32_t(rng.next()));
    Stroke st = doodle_line(4.5f);
    st.gaps = 0.02f;

    // Legs and shoes first: the dress covers their tops.
    for (float x : {84.0f, 116.0f}) {
        Sdf leg = capsule_sdf({{x, 225}, {x + (x < 100 ? -3.0f : 3.0f), 272}}, 7);
        body_fill(img, rng, leg, kSkin, 1.4f);
        Sdf sock = capsule_sdf({{x + (x < 100 ? -2.5f : 2.5f), 262}, {x + (x < 100 ? -3.0f : 3.0f), 274}}, 7.5f);
        soft_fill(img, sock, rgb(0xffffff), 0.9f);
        Vec2 shoe{x + (x < 100 ? -8.0f : 8.0f), 283};
        Sdf sh = ellipse_sdf(shoe, 15, 8);
        body_fill(img, rng, sh, rgb(0xc0304a), 0.2f, 0.92f);
        L.loop(rng, circle_points(shoe, 15, 8, 0, 2 * kPi, 28), st, 6);
        line(L, rng, {{x - 7, 226}, {x - 8.5f, 262}});
        line(L, rng, {{x + 7, 226}, {x + 8.5f, 262}});
    }
    // Arms: the left one holds up a stick of chalk, the right one hangs.
    if (!cheering) {
        Polyline armL = {{70, 142}, {50, 168}, {40, 142}};
        Polyline armR = {{130, 142}, {146, 176}, {150, 206}};
        body_fill(img, rng, capsule_sdf(spline(armL, 6), 7), kSkin, 0.9f);
        body_fill(img, rng, capsule_sdf(spline(armR, 6), 7), kSkin, 0.9f);
        line(L, rng, spline({{64, 148}, {46, 172}, {34, 146}}, 6));
        line(L, rng, spline({{76, 140}, {56, 164}, {46, 140}}, 6));
        line(L, rng, spline({{124, 146}, {140, 178}, {143, 206}}, 6));
        line(L, rng, spline({{136, 140}, {152, 174}, {157, 206}}, 6));
        // Hands.
        for (Vec2 h : {Vec2{40, 138}, Vec2{151, 211}}) {
            body_fill(img, rng, circle_sdf(h, 8.5f), kSkin, 0.5f);
            L.loop(rng, circle_points(h, 8.5f, 8.5f, 0, 2 * kPi, 20), st, 4);
        }
        // The chalk stick, yellow, sticking out of her fist.
        {
            Sdf stick = capsule_sdf({{36, 130}, {30, 110}}, 4.2f);
            soft_fill(img, stick, rgb(chalk::yellow), 1.0f);
            ChalkLayer S(W, H, std::uint32_t(rng.next()));
            S.loop(rng, {{32, 128}, {40, 131}, {34, 108}, {26, 110}}, doodle_line(2.5f), 3);
            S.resolve(img, rgb(0xfff6d0), 0.9f, 0.5f);
        }
    }
    // Dress: a bell from the shoulders, with a white collar.
    Polyline dress = spline({{74, 130}, {126, 130}, {136, 170}, {152, 232}, {100, 238}, {48, 232}, {64, 170}}, 8, true);
    body_fill(img, rng, polygon_sdf(dress), kDress, -0.7f, 1.0f);
    // Polka dots on the skirt.
    for (Vec2 d : {Vec2{80, 205}, Vec2{104, 218}, Vec2{122, 196}, Vec2{94, 182}, Vec2{68, 224}, Vec2{132, 224}}) {
        ChalkLayer D(W, H, std::uint32_t(rng.next()));
        D.blot(rng, d, 4.2f);
        D.resolve(img, rgb(0xffe0ea), 0.9f, 0.6f);
    }
    L.loop(rng, dress, st, 12);
    Polyline collar = {{80, 128}, {100, 142}, {120, 128}};
    soft_fill(img, capsule_sdf(collar, 5), rgb(0xffffff), 0.9f);

    if (cheering) cheering_arms(img, rng, L, st);
    // Pigtails, tied with blue bows, under the head.
    for (int side = -1; side <= 1; side += 2) {
        Vec2 c{100 + side * 54.0f, 96};
        Polyline tail;
        for (int i = 0; i < 30; ++i) {
            float a = 2 * kPi * i / 30;
            float rx = 15, ry = 25;
            tail.push_back(c + rotate(Vec2{rx * std::cos(a), ry * std::sin(a)}, side * 0.45f));
        }
        body_fill(img, rng, polygon_sdf(tail), kHair, 1.2f, 0.9f);
        L.loop(rng, tail, st, 6);
        Vec2 b = c + Vec2{-side * 6.0f, -24};
        Polyline bow1 = {b, b + Vec2{-12, -8}, b + Vec2{-12, 8}};
        Polyline bow2 = {b, b + Vec2{12, -8}, b + Vec2{12, 8}};
        soft_fill(img, polygon_sdf(bow1), rgb(0x6fb4ff), 0.95f);
        soft_fill(img, polygon_sdf(bow2), rgb(0x6fb4ff), 0.95f);
        L.loop(rng, bow1, doodle_line(3), 3);
        L.loop(rng, bow2, doodle_line(3), 3);
    }
    // Neck, head, hair.
    body_fill(img, rng, round_rect_sdf({100, 126}, {9, 9}, 4), kSkin, 0.3f);
    body_fill(img, rng, circle_sdf(kFace, kFaceR), kSkin, -0.5f, 0.92f);
    // Hair: a cap over the top with a fringe cut in little scallops.
    Sdf hair = [](float x, float y) {
        float outer = length(Vec2{x, y} - Vec2{100, 76}) - 48;
        float fringe = y - (58 + 6 * std::fabs(std::sin((x - 100) * 0.16f)) + 0.012f * (x - 100) * (x - 100));
        return std::max(outer, fringe);
    };
    body_fill(img, rng, hair, kHair, 0.8f, 0.92f);
    for (auto& c : contours(hair, W, H)) L.loop(rng, c, st, 8);
    L.loop(rng, circle_points(kFace, kFaceR + 1, kFaceR + 1, 0, 2 * kPi, 60), st, 10);
    // Blush and a small nose: the only features that never change.
    for (Vec2 ch : {Vec2{74, 100}, Vec2{126, 100}})
        soft_fill(img, ellipse_sdf(ch, 8, 5), rgb(0xff9aa8), 0.45f, 3);
    {
        ChalkLayer N(W, H, std::uint32_t(rng.next()));
        N.line(rng, circle_points({100, 93}, 3.5f, 2.5f, 0.2f, kPi - 0.2f, 8), doodle_line(2.5f));
        N.resolve(img, rgb(0xc98a70), 0.9f, 0.3f);
    }
    L.resolve(img, kLine, 0.95f, 0.7f);
}

}  // namespace

void draw_fille(Frames& f, Rng& rng) { draw_girl(f[0], rng, false); }
// The end screen's girl: the whole track is done.
void draw_fille_bravo(Frames& f, Rng& rng) { draw_girl(f[0], rng, true); }

namespace {

struct Face {
    Image& img;
    Rng& rng;
    ChalkLayer ink;
    Face(Image& i, Rng& r) : img(i), rng(r), ink(200, 300, std::uint32_t(r.next())) {}
    void stroke(const Polyline& p, float w = 3.6f) {
        Stroke st = doodle_line(w);
        st.gaps = 0;
        st.wobble = 0.4f;
        st.taper = 0.1f;
        ink.line(rng, p, st);
    }
    void arc(Vec2 c, float rx, float ry, float a0, float a1, float w = 3.6f) {
        stroke(circle_points(c, rx, ry, a0, a1, 16), w);
    }
    void filled(const Sdf& s, Color c, float a = 1) { soft_fill(img, s, c, a); }
    // An open eye: a dark dot with a glint.
    void eye(Vec2 c, float r = 5.5f) {
        filled(ellipse_sdf(c, r, r * 1.2f), kInk);
        filled(circle_sdf(c + Vec2{-r * 0.35f, -r * 0.45f}, r * 0.33f), rgb(0xffffff));
    }
    void done() { ink.resolve(img, kInk, 1.0f, 0.35f); }
};

}  // namespace

void draw_expressions_fille(Frames& f, Rng& rng) {
    // 0: mocking grin: half-shut eyes, one brow up, a lopsided smirk.
    {
        Face F(f[0], rng);
        for (Vec2 e : {kEyeL, kEyeR}) {
            F.filled(ellipse_sdf(e + Vec2{0, 2}, 5.5f, 3.5f), kInk);
            F.stroke({e + Vec2{-8, -1}, e + Vec2{8, -2}}, 3.4f);
        }
        F.stroke({kEyeL + Vec2{-9, -14}, kEyeL + Vec2{8, -12}});
        F.arc(kEyeR + Vec2{0, -10}, 9, 5, kPi + 0.3f, 2 * kPi - 0.2f);
        F.stroke(spline({kMouth + Vec2{-14, 2}, kMouth + Vec2{0, 5}, kMouth + Vec2{12, 0}, kMouth + Vec2{17, -6}}, 8));
        F.stroke({kMouth + Vec2{15, -9}, kMouth + Vec2{19, -3}}, 3);
        F.done();
    }
    // 1: shocked: round eyes, brows high, mouth an O.
    {
        Face F(f[1], rng);
        for (Vec2 e : {kEyeL, kEyeR}) {
            F.filled(ellipse_sdf(e, 8, 9.5f), rgb(0xffffff));
            F.arc(e, 8.5f, 10, 0, 2 * kPi, 3);
            F.filled(circle_sdf(e + Vec2{0, 1}, 3.5f), kInk);
            F.arc(e + Vec2{0, -12}, 9, 6, kPi + 0.3f, 2 * kPi - 0.3f, 3.4f);
        }
        F.filled(ellipse_sdf(kMouth + Vec2{0, 3}, 7, 9), rgb(0x7a2a32));
        F.arc(kMouth + Vec2{0, 3}, 7.5f, 9.5f, 0, 2 * kPi, 3);
        F.done();
    }
    // 2: tongue out, eyes squeezed shut.
    {
        Face F(f[2], rng);
        F.stroke({kEyeL + Vec2{-7, -6}, kEyeL + Vec2{5, 0}, kEyeL + Vec2{-7, 6}}, 3.6f);
        F.stroke({kEyeR + Vec2{7, -6}, kEyeR + Vec2{-5, 0}, kEyeR + Vec2{7, 6}}, 3.6f);
        F.stroke(spline({kMouth + Vec2{-15, -1}, kMouth + Vec2{0, 3}, kMouth + Vec2{15, -1}}, 8));
        Sdf tongue = round_rect_sdf(kMouth + Vec2{3, 11}, {7, 9}, 7);
        F.filled(tongue, rgb(0xff6f86));
        F.arc(kMouth + Vec2{3, 12}, 7.5f, 8, 0, kPi, 2.6f);
        F.done();
    }
    // 3: angry: brows down to the middle, frown.
    {
        Face F(f[3], rng);
        F.eye(kEyeL + Vec2{0, 2}, 4.8f);
        F.eye(kEyeR + Vec2{0, 2}, 4.8f);
        F.stroke({kEyeL + Vec2{-10, -12}, kEyeL + Vec2{9, -5}}, 4.2f);
        F.stroke({kEyeR + Vec2{10, -12}, kEyeR + Vec2{-9, -5}}, 4.2f);
        F.arc(kMouth + Vec2{0, 12}, 12, 8, kPi + 0.5f, 2 * kPi - 0.5f, 4);
        F.done();
    }
    // 4: laughing: eyes shut in arcs, mouth wide open.
    {
        Face F(f[4], rng);
        F.arc(kEyeL + Vec2{0, 3}, 7, 6, kPi + 0.2f, 2 * kPi - 0.2f, 3.8f);
        F.arc(kEyeR + Vec2{0, 3}, 7, 6, kPi + 0.2f, 2 * kPi - 0.2f, 3.8f);
        Sdf mouth = [](float x, float y) {
            Vec2 q = Vec2{x, y} - (kMouth + Vec2{0, -2});
            return std::max(-q.y, (std::sqrt(q.x * q.x / (16.0f * 16) + q.y * q.y / (14.0f * 14)) - 1) * 14);
        };
        F.filled(mouth, rgb(0x7a2a32));
        F.filled(ellipse_sdf(kMouth + Vec2{0, 8}, 8, 4), rgb(0xff7a8e));
        F.stroke({kMouth + Vec2{-16, -2}, kMouth + Vec2{16, -2}}, 3);
        F.arc(kMouth + Vec2{0, -2}, 16, 14, 0, kPi, 3);
        F.done();
    }
    // 5: winking, smiling.
    {
        Face F(f[5], rng);
        F.eye(kEyeL);
        F.arc(kEyeR + Vec2{0, -2}, 7, 5, 0.2f, kPi - 0.2f, 3.8f);
        F.stroke({kEyeR + Vec2{6, -3}, kEyeR + Vec2{10, -6}}, 2.6f);
        F.arc(kMouth + Vec2{0, -6}, 14, 11, 0.35f, kPi - 0.35f, 3.8f);
        F.done();
    }
}

void draw_bulle(Frames& f, Rng& rng) {
    Image& img = f[0];
    Sdf body = round_rect_sdf({220, 74}, {206, 64}, 44);
    Sdf tail = polygon_sdf({{188, 126}, {250, 126}, {212, 176}});
    Sdf shape = sdf_smooth_union({body, tail}, 6);
    // Chalk rubbed in thick and even, opaque, so that dark text reads on it and
    // nothing on the ground shows through the words; the rubbing shows only as
    // a faint streaky tone.
    std::uint32_t s = std::uint32_t(rng.next());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            if (d > 1) continue;
            float n = 0.6f * fbm(x / 20.0f, y / 5.0f, s, 3) + 0.4f * hashf(x, y, s + 1);
            img.over(x, y, mix(rgb(0xe8e4d8), rgb(0xfaf8f0), n), clamp01(0.5f - d));
        }
    ChalkLayer L(440, 180, std::uint32_t(rng.next()));
    for (auto& c : contours(shape, 440, 180)) L.loop(rng, c, track_line(), 16);
    L.resolve(img, rgb(0xffffff));
    // A faint grey inner line gives the edge some body over the light fill.
    ChalkLayer G(440, 180, std::uint32_t(rng.next()));
    for (auto& c : contours(sdf_offset(shape, -6), 440, 180)) G.loop(rng, c, doodle_line(2.5f), 10);
    G.resolve(img, rgb(0xb8bcc6), 0.5f);
}

}  // namespace ag
