// The girl's little reactions, and the schoolyard around the game, from the
// formant voice.
#include <algorithm>
#include <cmath>

#include "synth.h"

namespace ag {

namespace {

Buffer silence(float seconds) { return Buffer(samples(seconds), 0.0f); }

// Syllable builders. A child's formants sit higher than an adult's.
Vowel child(Vowel v) { return {v.f1 * 1.15f, v.f2 * 1.15f, v.f3 * 1.12f}; }

VoiceSeg breath(float dur, Vowel v, float level = 0.5f) { return {dur, 300, 300, child(v), child(v), 0, 0, level}; }
VoiceSeg sound(float dur, float p0, float p1, Vowel v0, Vowel v1, float a0 = 1, float a1 = 1, float br = 0.04f) {
    return {dur, p0, p1, child(v0), child(v1), a0, a1, br};
}
VoiceSeg gap(float dur) { return {dur, 300, 300, child(vowel::eu), child(vowel::eu), 0, 0, 0}; }

}  // namespace

Buffer snd_fille_1(Rng& r) {
    // "Hi-hi-hi-hi!": a giggle, each "hi" a little lower. Every syllable is a
    // breathy h that runs into the vowel already voiced, a quick rise and fall
    // of the pitch, and a catch of breath before the next.
    const Vowel hi{430, 2900, 3600};  // a child's "i", open a little by the laugh
    std::vector<VoiceSeg> s;
    float p = 480;
    for (int k = 0; k < 4; ++k) {
        s.push_back({0.03f, p * 0.92f, p, hi, hi, 0.0f, 0.25f, 0.35f});       // h
        s.push_back({0.05f, p, p * 1.06f, hi, hi, 0.9f, 1.0f, 0.12f});        // hi, rising
        s.push_back({0.06f, p * 1.06f, p * 0.88f, hi, hi, 1.0f, 0.2f, 0.1f});  // and falling away
        s.push_back({0.05f, p * 0.88f, p * 0.88f, hi, hi, 0.0f, 0.0f, 0.0f});
        p *= 0.95f;
    }
    return child_voice(r, s);
}

Buffer snd_fille_2(Rng& r) {
    // "Ha-ha!"
    return child_voice(r, {breath(0.05f, vowel::a, 0.7f), sound(0.14f, 430, 400, vowel::a, vowel::a, 1, 0.5f, 0.12f), gap(0.06f),
                     breath(0.05f, vowel::a, 0.7f), sound(0.24f, 470, 330, vowel::a, vowel::a, 1, 0.2f, 0.12f)},
                 0.02f);
}

Buffer snd_fille_3(Rng& r) {
    // "Oh-oh": high, a catch in the throat, then lower.
    return child_voice(r, {sound(0.2f, 450, 470, vowel::o, vowel::o, 0.2f, 1.0f), sound(0.05f, 470, 470, vowel::o, vowel::o, 0.0f, 0.0f),
                     sound(0.34f, 380, 320, vowel::o, vowel::u, 1.0f, 0.1f)},
                 0.015f, 0.01f);
}

Buffer snd_fille_4(Rng& r) {
    // "Pfff": a raspberry, lips flapping on a puff of air that runs out.
    const float len = 0.85f;
    Buffer b = silence(len);
    // The "p": a little burst.
    Buffer pop = noise_hit(r, 0.03f, 0.006f, 300, 5000);
    mix_in(b, pop, 0, 0.3f);
    float ph = 0;
    Biquad bp = Biquad::bandpass(900, 0.7f), lp = Biquad::lowpass(3500);
    OnePole flap_lp(120);
    for (std::size_t i = samples(0.015f); i < b.size(); ++i) {
        float t = float(i) / kRate;
        float rate = 32 + 8 * std::sin(kTau * 2.1f * t) + 4 * white(r);
        ph += rate / kRate;
        ph -= std::floor(ph);
        float flap = ph < 0.35f ? std::sin(3.14159265f * ph / 0.35f) : 0.0f;  // lips open, air escapes
        float air = white(r) * (0.25f + 1.2f * flap);
        float env = std::min(1.0f, t / 0.04f) * std::exp(-t / 0.3f);
        b[i] += lp(bp(air) + 0.3f * flap_lp(flap)) * env;
    }
    // The lips squash the loudest bursts of air: rounded off, the puff keeps its
    // body instead of a few sharp spikes.
    // The lips' flapping pushes the air one way only: without its constant part
    // the puff ends at rest.
    Biquad no_dc = Biquad::highpass(60);
    for (float& x : b) x = no_dc(x);
    normalize(b, 1.0f);
    for (float& x : b) x = std::tanh(2.5f * x) / std::tanh(2.5f);
    // The breath runs out: the lips close over the last quarter of a second.
    const std::size_t close = samples(0.25f);
    for (std::size_t i = 0; i < close; ++i) {
        const float u = float(i) / float(close);  // 0 at the very end
        b[b.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * u);
    }
    return b;
}

Buffer snd_fille_5(Rng& r) {
    // "Nya-nya, nya-nya-nya!": the teasing tune, sol mi la sol mi.
    const float notes[5] = {69, 66, 71, 69, 66};
    const float durs[5] = {0.11f, 0.11f, 0.1f, 0.1f, 0.2f};
    std::vector<VoiceSeg> s;
    for (int k = 0; k < 5; ++k) {
        float f = note_hz(notes[k]) * 0.98f;
        s.push_back(sound(0.03f, f, f, vowel::n, vowel::n, 0.35f, 0.35f, 0.01f));  // n
        s.push_back(sound(0.035f, f, f, vowel::i, vowel::a, 0.6f, 1.0f, 0.02f));   // y glide
        s.push_back(sound(durs[k], f, f * (k == 4 ? 0.93f : 1.0f), vowel::a, vowel::a, 1.0f, 0.6f, 0.03f));
        s.push_back(gap(k == 1 ? 0.07f : 0.02f));
    }
    return child_voice(r, s, 0.01f);
}

Buffer snd_fille_6(Rng& r) {
    // "Ooh!": a round vowel sliding up in wonder and coming back down.
    return child_voice(r, {sound(0.12f, 340, 430, vowel::u, vowel::u, 0.2f, 1.0f, 0.05f),
                     sound(0.22f, 430, 560, vowel::u, vowel::o, 1.0f, 1.0f, 0.05f),
                     sound(0.26f, 560, 420, vowel::o, vowel::o, 1.0f, 0.0f, 0.06f)},
                 0.015f, 0.008f);
}

Buffer snd_fille_7(Rng& r) {
    // "Hmm hm!": humming with the mouth shut, a doubtful fall and a sure rise.
    Buffer b = voice(r, {sound(0.32f, 420, 330, vowel::m, vowel::m, 0.3f, 0.8f, 0.01f), gap(0.08f),
                         sound(0.18f, 350, 470, vowel::m, vowel::m, 0.9f, 0.2f, 0.01f)},
                     0.01f);
    Biquad lp = Biquad::lowpass(1400);
    for (float& x : b) x = lp(x);
    return b;
}

Buffer snd_cour_recre(Rng& r) {
    // Six seconds of schoolyard, looped: far-off chatter, a shout or two, a bird.
    // Every event is placed round the loop; the room is run to steady state.
    const std::size_t n = samples(6.0f);
    Buffer yard(n, 0.0f);
    const Vowel vowels[] = {vowel::a, vowel::e, vowel::i, vowel::o, vowel::u, vowel::eu};
    for (int k = 0; k < 34; ++k) {
        std::vector<VoiceSeg> s;
        float base = float(r.range(260, 470));
        int syl = r.irange(2, 6);
        Vowel prev = vowels[r.irange(0, 5)];
        for (int j = 0; j < syl; ++j) {
            Vowel v = vowels[r.irange(0, 5)];
            float p0 = base * float(r.range(0.9, 1.15)), p1 = p0 * float(r.range(0.85, 1.1));
            if (r.chance(0.4)) s.push_back(breath(0.03f, v, 0.4f));
            s.push_back(sound(float(r.range(0.08, 0.2)), p0, p1, prev, v, 0.3f, 1.0f, 0.05f));
            if (r.chance(0.5)) s.push_back(gap(float(r.range(0.02, 0.08))));
            prev = v;
        }
        Buffer v = voice(r, s, 0.03f, 0.01f);
        // Distance: dull and quiet.
        Biquad lp = Biquad::lowpass(float(r.range(1800, 3000)));
        for (float& x : v) x = lp(x);
        mix_in(yard, v, long(r.uni() * n), float(r.range(0.1, 0.3)), true);
    }
    // A couple of shouts across the yard.
    for (int k = 0; k < 2; ++k) {
        float p = float(r.range(480, 600));
        Buffer v = voice(r, {breath(0.04f, vowel::e, 0.6f), sound(0.45f, p, p * 1.25f, vowel::e, vowel::a, 0.5f, 1.0f, 0.1f),
                             sound(0.25f, p * 1.25f, p * 0.9f, vowel::a, vowel::a, 1.0f, 0.0f, 0.1f)},
                         0.02f, 0.015f);
        Biquad lp = Biquad::lowpass(2600);
        for (float& x : v) x = lp(x);
        // Far across the yard: they stand out of the chatter without making its peaks.
        mix_in(yard, v, long(samples(0.8f + 3.0f * k) + long(r.uni() * samples(1.0f))), 0.35f, true);
    }
    // A sparrow: quick falling chirps.
    for (float at : {1.6f, 4.7f}) {
        int chirps = r.irange(3, 5);
        for (int c = 0; c < chirps; ++c) {
            Buffer ch(samples(0.05f));
            float ph = 0, f0 = float(r.range(5200, 6200)), f1 = float(r.range(3200, 3800));
            for (std::size_t i = 0; i < ch.size(); ++i) {
                float t = float(i) / ch.size();
                ph += kTau * (f0 + (f1 - f0) * t) / kRate;
                ch[i] = std::sin(ph) * std::sin(3.14159265f * t);
            }
            mix_in(yard, ch, long(samples(at + c * 0.09f)), 0.12f, true);
        }
    }
    // Children running across the yard: light quick steps coming and going.
    for (int k = 0; k < 3; ++k) {
        const float start = float(r.range(0, 6)), pace = float(r.range(0.13, 0.17));
        const int steps = r.irange(8, 14);
        for (int j = 0; j < steps; ++j) {
            const float near = std::sin(3.14159265f * (j + 0.5f) / steps);  // closer in the middle of the run
            Buffer st = noise_hit(r, 0.07f, 0.014f, 120, 1600);
            mix_in(st, thump(0.06f, 140, 80, 0.015f), 0, 0.6f);
            mix_in(yard, st, long(samples(start + j * pace + float(r.range(-0.01, 0.01)))), 0.06f + 0.1f * near, true);
        }
    }
    Reverb rv(1.4f, 0.82f, 0.5f);
    Biquad hp = Biquad::highpass(90);
    process_looped(yard, [&](float x) { return hp(x + 0.5f * rv(x)); });
    // The hum of the town behind the wall.
    Buffer bed(n);
    for (float& x : bed) x = white(r);
    Biquad l1 = Biquad::lowpass(600), l2 = Biquad::lowpass(600);
    process_looped(bed, [&](float x) { return l2(l1(x)); });
    for (std::size_t i = 0; i < n; ++i) yard[i] += bed[i] * 0.12f;
    // The loudest moments, rounded a little: room for the music over the yard.
    soften_peaks(yard, 1.2f);
    return yard;
}

}  // namespace ag
