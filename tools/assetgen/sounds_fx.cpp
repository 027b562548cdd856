// Taps, steps, jingles, drums and swishes.
#include <algorithm>
#include <cmath>

#include "synth.h"

namespace ag {

namespace {

Buffer silence(float seconds) { return Buffer(samples(seconds), 0.0f); }

// Sparse crackle: the grit of rubber dragging over stones.
Buffer grit(Rng& r, float seconds, float density, float lo, float hi) {
    Buffer b = silence(seconds);
    Biquad h = Biquad::highpass(lo), l = Biquad::lowpass(hi);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float x = r.chance(density / kRate) ? white(r) * 4 : 0.0f;
        b[i] = l(h(x + white(r) * 0.25f));
    }
    return b;
}

void envelope(Buffer& b, float attack, float decay, float delay = 0) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate - delay;
        float e = t < 0 ? 0 : std::min(1.0f, t / attack) * std::exp(-std::max(0.0f, t - attack) / decay);
        b[i] *= e;
    }
}

// One sneaker landing on asphalt: heel, then the ball of the foot a moment
// later, then the sole rolling on the grit. Most of the weight sits where a
// phone's small speaker still gives it back (150 Hz to 2 kHz); only a little
// thump goes below.
Buffer landing(Rng& r, float weight, float scuff_len, float grit_density) {
    Buffer b = silence(0.3f);
    // The heel: the click of the sole's edge, then a dull knock of rubber on stone.
    mix_in(b, noise_hit(r, 0.02f, 0.0025f, 900, 6000), 0, 0.3f);
    mix_in(b, noise_hit(r, 0.1f, 0.016f, 160, 1100), 0, 1.5f);
    mix_in(b, thump(0.12f, 230 * weight, 115 * weight, 0.02f), 0, 0.45f);
    // The ball of the foot, softer.
    const long ball = long(samples(0.024f + 0.01f * (weight - 1)));
    mix_in(b, noise_hit(r, 0.07f, 0.012f, 250, 1800), ball, 0.8f);
    mix_in(b, thump(0.08f, 190 * weight, 125 * weight, 0.014f), ball, 0.22f);
    // The sole rolls on and scuffs the grit.
    Buffer sc = grit(r, 0.25f, grit_density, 1400, 6500);
    envelope(sc, 0.006f, scuff_len, 0.01f);
    mix_in(b, sc, 0, 0.4f);
    return b;
}

}  // namespace

Buffer snd_clic_1(Rng& r) {
    // Chalk knocked on the ground: a sharp tick with a little woody body.
    Buffer b = silence(0.12f);
    Buffer n = noise_hit(r, 0.05f, 0.006f, 2000, 9000);
    mix_in(b, n, 0, 1.0f);
    mix_in(b, struck(1250, 0.08f, {{1, 1, 0.018f}, {2.7f, 0.4f, 0.008f}}, 0.0005f), 0, 0.7f);
    soften_peaks(b, 2.5f);
    return b;
}

Buffer snd_clic_2(Rng& r) {
    // The release: lighter and higher.
    Buffer b = silence(0.07f);
    mix_in(b, noise_hit(r, 0.04f, 0.004f, 3500, 12000), 0, 0.7f);
    mix_in(b, struck(1900, 0.06f, {{1, 1, 0.01f}, {2.4f, 0.3f, 0.005f}}, 0.0005f), 0, 0.6f);
    soften_peaks(b, 2.5f);
    return b;
}

Buffer snd_bruit_bois(Rng& r) {
    // A wooden block knocked once: a hollow pitched knock and the tick of the stick.
    Buffer b = silence(0.32f);
    mix_in(b, struck(740, 0.3f, {{1, 1, 0.07f}, {2.46f, 0.45f, 0.03f}, {4.1f, 0.18f, 0.012f}}, 0.0008f), 0, 0.9f);
    mix_in(b, thump(0.12f, 260, 180, 0.03f), 0, 0.4f);
    mix_in(b, noise_hit(r, 0.03f, 0.004f, 1800, 7000), 0, 0.5f);
    soften_peaks(b, 1.5f);
    return b;
}

namespace {
// The heel's crack is the peak of every step: rounded off, the steps keep
// their weight under the ceiling that leaves room for the rest of the run.
Buffer softened(Buffer b, float drive = 3.0f) {
    soften_peaks(b, drive);
    return b;
}
}  // namespace

Buffer snd_step_1(Rng& r) { return softened(landing(r, 1.0f, 0.045f, 900), 4.0f); }
Buffer snd_step_2(Rng& r) { return softened(landing(r, 0.9f, 0.07f, 1400), 4.0f); }
Buffer snd_step_3(Rng& r) { return softened(landing(r, 1.12f, 0.035f, 700)); }

Buffer snd_double_pas_1(Rng& r) {
    Buffer b = silence(0.34f);
    mix_in(b, landing(r, 1.0f, 0.045f, 900), 0);
    mix_in(b, landing(r, 0.92f, 0.05f, 1100), long(samples(0.022f)), 0.9f);
    return softened(b);
}

Buffer snd_double_pas_2(Rng& r) {
    Buffer b = silence(0.36f);
    mix_in(b, landing(r, 1.06f, 0.04f, 800), 0);
    mix_in(b, landing(r, 0.95f, 0.06f, 1300), long(samples(0.035f)), 0.85f);
    return softened(b);
}

Buffer snd_triple_pas(Rng& r) {
    // Only the third foot (or hand): played with a double step, it lands just after.
    Buffer b = silence(0.36f);
    mix_in(b, landing(r, 0.97f, 0.05f, 1000), long(samples(0.05f)));
    return softened(b);
}

Buffer snd_pas_releve(Rng& r) {
    // The sole peeling off the ground.
    Buffer b = grit(r, 0.22f, 500, 700, 4000);
    envelope(b, 0.035f, 0.04f);
    Buffer low = thump(0.1f, 70, 110, 0.03f);
    mix_in(b, low, long(samples(0.01f)), 0.15f);
    soften_peaks(b, 2.0f);
    return b;
}

namespace {

// A tambourine shake: a skin tap and bursts of little cymbals.
Buffer tambourine(Rng& r, float brightness, int shakes) {
    Buffer b = silence(0.6f);
    mix_in(b, thump(0.08f, 420 * brightness, 300 * brightness, 0.02f), 0, 0.5f);
    mix_in(b, noise_hit(r, 0.05f, 0.01f, 200, 2500), 0, 0.3f);
    float t = 0;
    for (int s = 0; s < shakes; ++s) {
        float level = s == 0 ? 1.0f : 0.55f * std::pow(0.8f, float(s));
        int jingles = 10;
        for (int j = 0; j < jingles; ++j) {
            std::vector<Partial> parts;
            float base = float(r.range(3200, 4600)) * brightness;
            for (float ratio : {1.0f, 1.48f, 1.93f, 2.6f, 3.2f})
                parts.push_back({ratio * float(r.range(0.97, 1.03)), float(r.range(0.3, 1.0)) / ratio,
                                 float(r.range(0.05, 0.14)) / std::sqrt(ratio)});
            Buffer jn = struck(base, 0.3f, parts, 0.0003f);
            mix_in(b, jn, long(samples(t + float(r.range(0, 0.006)))), level * 0.2f);
        }
        Buffer hiss = noise_hit(r, 0.08f, 0.02f, 6000 * brightness, 16000);
        mix_in(b, hiss, long(samples(t)), level * 0.35f);
        t += float(r.range(0.07, 0.1));
    }
    return b;
}

Buffer snare(Rng& r, float level) {
    Buffer b = silence(0.25f);
    mix_in(b, thump(0.2f, 240, 185, 0.06f), 0, 0.6f * level);
    mix_in(b, noise_hit(r, 0.22f, 0.06f, 1600, 9000), 0, 0.8f * level);
    return b;
}

Buffer tom(Rng& r, float hz, float level) {
    // The skin's fundamental bending down after the hit, its first overtones,
    // the stick's crack and the shell ringing in the middle.
    Buffer b = silence(0.7f);
    mix_in(b, thump(0.7f, hz * 1.35f, hz, 0.12f), 0, level);
    mix_in(b, struck(hz * 1.5f, 0.5f, {{1, 1, 0.08f}, {1.46f, 0.6f, 0.05f}, {2.1f, 0.35f, 0.03f}}, 0.001f), 0,
           0.75f * level);
    mix_in(b, noise_hit(r, 0.05f, 0.008f, 300, 3000), 0, 0.35f * level);
    mix_in(b, noise_hit(r, 0.12f, 0.04f, 400, 1200), 0, 0.2f * level);
    return b;
}

}  // namespace

Buffer snd_tambourin_1(Rng& r) { return tambourine(r, 0.85f, 2); }
Buffer snd_tambourin_2(Rng& r) { return tambourine(r, 1.0f, 3); }
Buffer snd_tambourin_3(Rng& r) { return tambourine(r, 1.22f, 4); }

Buffer snd_batterie(Rng& r) {
    // A quick roll on the snare rising into three toms; the last one rings out.
    Buffer b = silence(1.15f);
    const float step = 0.065f;
    for (int i = 0; i < 5; ++i) mix_in(b, snare(r, 0.45f + 0.12f * i), long(samples(i * step)));
    mix_in(b, tom(r, 200, 0.9f), long(samples(5 * step)));
    mix_in(b, tom(r, 150, 0.95f), long(samples(6 * step)));
    mix_in(b, tom(r, 105, 1.0f), long(samples(7 * step)));
    mix_in(b, thump(0.6f, 120, 60, 0.1f), long(samples(8 * step)), 0.6f);
    mix_in(b, tom(r, 120, 0.7f), long(samples(8 * step)));
    mix_in(b, noise_hit(r, 0.45f, 0.08f, 5000, 14000), long(samples(8 * step)), 0.25f);
    // Below 80 Hz no phone or laptop speaker gives anything back: it would only
    // weigh on the level and leave the drum thin where it is heard.
    Biquad hp = Biquad::highpass(80);
    for (float& x : b) x = hp(x);
    return b;
}

Buffer snd_woosh(Rng& r) {
    const float len = 0.5f;
    Buffer b = silence(len);
    Biquad bp, lp = Biquad::lowpass(900);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / b.size();
        // The air's pitch rises as the swish passes, then falls away.
        float centre = 500 + 2600 * std::sin(3.14159265f * t);
        if (i % 32 == 0) bp.set_bandpass(centre, 1.3f);
        float n = white(r);
        float env = std::pow(std::sin(3.14159265f * std::pow(t, 0.8f)), 2.0f);
        b[i] = (bp(n) + 0.4f * lp(n)) * env;
    }
    return b;
}

Buffer snd_freinage(Rng& r) {
    // A one-second loop of rubber and chalk scraping. Every modulation is periodic
    // over the loop, and the filters are run to steady state over it.
    const std::size_t n = samples(1.0f);
    Buffer b(n, 0.0f);
    Buffer grain(n, 0.0f);
    // Grit: many short grains placed round the loop.
    for (int g = 0; g < 90; ++g) {
        std::size_t at = std::size_t(r.uni() * n);
        float len = float(r.range(0.004, 0.02));
        float level = float(r.range(0.3, 1.0));
        Buffer one(samples(len));
        for (std::size_t i = 0; i < one.size(); ++i) {
            float t = float(i) / one.size();
            one[i] = level * std::sin(3.14159265f * t);
        }
        mix_in(grain, one, long(at), 1, true);
    }
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / n;
        float sway = 0.75f + 0.25f * std::sin(kTau * 3 * t) * std::sin(kTau * 2 * t + 1);
        b[i] = white(r) * (0.35f + grain[i]) * sway;
    }
    Biquad b1 = Biquad::bandpass(2400, 0.9f), b2 = Biquad::bandpass(5200, 1.2f), hp = Biquad::highpass(600);
    process_looped(b, [&](float x) { return hp(b1(x) + 0.5f * b2(x)); });
    return b;
}

}  // namespace ag
