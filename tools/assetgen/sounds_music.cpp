// The musical sounds: the lose trombone, chimes, the timpani, the fanfares and
// the looping tune.
#include <algorithm>
#include <cmath>

#include "synth.h"

namespace ag {

namespace {

float smoothstep01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

Buffer silence(float seconds) { return Buffer(samples(seconds), 0.0f); }

const std::vector<Partial> kMarimba = {{1, 1, 0.45f}, {3.93f, 0.28f, 0.1f}, {9.2f, 0.07f, 0.03f}, {2.0f, 0.06f, 0.2f}};
const std::vector<Partial> kBell = {{1, 1, 0.9f}, {2.0f, 0.45f, 0.5f}, {3.01f, 0.25f, 0.3f}, {4.2f, 0.14f, 0.2f},
                                    {5.43f, 0.08f, 0.12f}};

Buffer with_reverb(Buffer b, float wet, float size = 1.0f, float tail = 0.8f) {
    b.resize(b.size() + samples(tail), 0.0f);
    Reverb rv(size, 0.8f, 0.35f);
    for (float& x : b) x = x + wet * rv(x);
    return b;
}

// Brass line: a list of (midi note, seconds), each note scooped up into pitch,
// swelling open and closing like a plunger mute ("wah").
struct BrassNote {
    float midi, dur, vibrato, wahs;
};
Buffer brass_line(const std::vector<BrassNote>& notes, float gap = 0.03f) {
    std::vector<float> pitch, amp, bright;
    for (auto& n : notes) {
        std::size_t len = samples(n.dur);
        float f = note_hz(n.midi);
        for (std::size_t i = 0; i < len; ++i) {
            float t = float(i) / kRate, u = float(i) / len;
            float scoop = 1 - 0.04f * std::exp(-t / 0.03f);
            float vib = 1 + n.vibrato * std::sin(kTau * 5.2f * t) * smoothstep01(t / 0.25f);
            pitch.push_back(f * scoop * vib);
            float a = std::min(1.0f, t / 0.02f) * std::min(1.0f, (n.dur - t) / std::max(gap, 0.01f));
            amp.push_back(std::max(0.0f, a));
            float wah = n.wahs > 0 ? 0.5f - 0.5f * std::cos(kTau * n.wahs * u) : 0.6f;
            bright.push_back(0.15f + 0.75f * wah * std::min(1.0f, t / 0.06f));
        }
    }
    return brass(pitch, amp, bright);
}

}  // namespace

Buffer snd_mort(Rng&) {
    // Wah, wah, wah, waaaah: down by semitones, the last one wobbling.
    Buffer b = brass_line({{55, 0.3f, 0, 1}, {54, 0.3f, 0, 1}, {53, 0.3f, 0, 1}, {52, 0.72f, 0.025f, 3.2f}}, 0.05f);
    // The last "waaah" runs out of breath instead of stopping dead.
    const std::size_t out = samples(0.35f);
    for (std::size_t i = 0; i < out && i < b.size(); ++i) b[b.size() - 1 - i] *= std::pow(float(i) / float(out), 1.5f);
    Biquad body;
    body.set_peak(520, 1.2f, 6);
    Biquad lp = Biquad::lowpass(3800);
    for (float& x : b) x = lp(body(x));
    // The room rings on after it until it is gone.
    return with_reverb(b, 0.25f, 0.9f, 0.6f);
}

Buffer snd_win_etoiles(Rng& r) {
    Buffer b = silence(1.2f);
    const float notes[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i)
        mix_in(b, struck(note_hz(notes[i]), 1.0f, kBell, 0.001f), long(samples(i * 0.075f)), 0.8f - 0.06f * i);
    // Glitter: tiny high pings scattered over the arpeggio.
    for (int k = 0; k < 26; ++k) {
        float at = float(r.range(0.05, 0.8));
        Buffer p = struck(float(r.range(5000, 9000)), 0.08f, {{1, 1, 0.025f}}, 0.0005f);
        mix_in(b, p, long(samples(at)), float(r.range(0.05, 0.15)));
    }
    b = with_reverb(b, 0.35f, 1.1f, 0.4f);
    // The bells' first strikes are its peaks: rounded, it leaves room for the steps.
    soften_peaks(b, 1.5f);
    return b;
}

Buffer snd_timbale(Rng& r) {
    // Timpani: the modes of a kettle drum, struck with a felt mallet.
    // Its tuned modes (1 : 1.5 : 2 : 2.44 ...) carry the note well above the
    // fundamental, so it still sounds as a drum on a phone's small speaker.
    float f = 147;
    Buffer b = struck(f, 1.8f, {{1, 0.8f, 0.8f}, {1.5f, 1.0f, 0.7f}, {1.98f, 0.7f, 0.5f}, {2.44f, 0.45f, 0.35f},
                               {2.9f, 0.25f, 0.25f}, {3.36f, 0.12f, 0.18f}, {0.55f, 0.2f, 0.15f}},
                     0.003f);
    // The felt mallet on the skin.
    mix_in(b, noise_hit(r, 0.1f, 0.015f, 120, 1500), 0, 0.7f);
    mix_in(b, thump(0.3f, 210, 147, 0.1f), 0, 0.4f);
    Biquad hp = Biquad::highpass(90);
    for (float& x : b) x = hp(x);
    return with_reverb(b, 0.2f, 1.2f, 0.3f);
}

Buffer snd_victoire(Rng& r) {
    // Ta-ta-ta-taaa in C: three quick Gs, then the chord held high.
    Buffer b = silence(1.6f);
    const float quick = 0.12f;
    for (float top : {67.0f, 72.0f}) {
        Buffer line = brass_line({{top, quick, 0, 0}, {top, quick, 0, 0}, {top, quick, 0, 0}}, 0.03f);
        mix_in(b, line, 0, top == 67 ? 0.5f : 0.35f);
    }
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Buffer held = brass_line({{note, 1.05f, 0.012f, 0}}, 0.35f);
        mix_in(b, held, long(samples(3 * quick + 0.02f)), 0.35f);
    }
    Buffer timp = struck(65.4f, 1.0f, {{1, 1, 0.6f}, {1.5f, 0.5f, 0.4f}, {1.98f, 0.3f, 0.3f}}, 0.003f);
    mix_in(b, timp, long(samples(3 * quick + 0.02f)), 0.6f);
    Buffer cym = noise_hit(r, 1.1f, 0.35f, 5000, 15000);
    mix_in(b, cym, long(samples(3 * quick + 0.02f)), 0.18f);
    Biquad lp = Biquad::lowpass(7000);
    for (float& x : b) x = lp(x);
    return with_reverb(b, 0.22f, 1.0f, 0.1f);
}

Buffer snd_start(Rng&) {
    // A slide whistle shooting up, and two bright marimba notes that ring out.
    // High marimba bars are short; their third mode (above 14 kHz here) only
    // shrills, so only the first two are struck.
    Buffer b = silence(0.9f);
    float ph = 0;
    for (std::size_t i = 0; i < samples(0.3f); ++i) {
        float t = float(i) / kRate;
        float f = 900 * std::pow(2.0f, t / 0.3f * 1.3f) * (1 + 0.012f * std::sin(kTau * 14 * t));
        ph += kTau * f / kRate;
        float env = std::min(1.0f, t / 0.02f) * std::min(1.0f, (0.3f - t) / 0.05f);
        b[i] += 0.35f * env * (std::sin(ph) + 0.08f * std::sin(2 * ph));
    }
    const std::vector<Partial> bar = {{1, 1, 0.12f}, {3.93f, 0.25f, 0.05f}};
    mix_in(b, struck(note_hz(84), 0.6f, bar), long(samples(0.26f)), 0.7f);
    mix_in(b, struck(note_hz(91), 0.55f, bar), long(samples(0.34f)), 0.8f);
    return b;
}

Buffer snd_musique(Rng& r) {
    // Eight bars at 120 bpm in C major: marimba tune, plucked bass and off-beat
    // chords, a light kit. Everything is written round a 16-second circle, so the
    // tails of the last bar ring into the first.
    const float beat = 0.5f, eighth = beat / 2;
    const std::size_t n = samples(16.0f);
    Buffer mus(n, 0.0f);
    auto at = [&](float t) { return long(samples(t)); };
    const int H = -2, R = -1;  // hold, rest
    const int tune[8][8] = {
        {76, 79, 84, 79, 76, H, 74, 72}, {69, 72, 76, 81, 79, H, 76, H}, {77, 81, 84, 81, 77, 79, 81, 77},
        {79, H, 74, H, 71, 74, 79, H},   {84, H, 79, 76, 72, 76, 79, 84}, {81, 79, 76, 72, 76, H, 69, H},
        {77, 76, 77, 81, 84, H, 81, 77}, {79, 81, 83, 86, 79, H, R, R},
    };
    const int roots[8] = {48, 45, 41, 43, 48, 45, 41, 43};
    const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                              {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    for (int bar = 0; bar < 8; ++bar) {
        float t0 = bar * 4 * beat;
        for (int s = 0; s < 8; ++s) {
            int note = tune[bar][s];
            if (note < 0) continue;
            int len = 1;
            while (s + len < 8 && tune[bar][s + len] == H) ++len;
            float swing = (s % 2) ? 0.012f : 0.0f;
            Buffer m = struck(note_hz(float(note)), 0.8f + 0.25f * len, kMarimba, 0.0015f);
            mix_in(mus, m, at(t0 + s * eighth + swing), 0.5f, true);
            // A quiet octave above, for sparkle.
            Buffer o = struck(note_hz(float(note + 12)), 0.3f, {{1, 1, 0.15f}}, 0.001f);
            mix_in(mus, o, at(t0 + s * eighth + swing), 0.07f, true);
        }
        // Bass: root, fifth, root, and an octave hop.
        const float bass_t[4] = {0, 2 * beat, 3 * beat, 3.5f * beat};
        const int bass_n[4] = {0, 7, 0, 12};
        for (int k = 0; k < 4; ++k) {
            Buffer p = pluck(r, note_hz(float(roots[bar] + bass_n[k] - 12)), 0.6f, 0.995f, 0.3f);
            mix_in(mus, p, at(t0 + bass_t[k]), 0.55f, true);
        }
        // Off-beat chords, short and soft.
        for (int k = 0; k < 4; ++k)
            for (int v = 0; v < 3; ++v) {
                Buffer p = pluck(r, note_hz(float(chords[bar][v])), 0.25f, 0.985f, 0.6f);
                for (std::size_t i = 0; i < p.size(); ++i) p[i] *= std::exp(-float(i) / kRate / 0.08f);
                mix_in(mus, p, at(t0 + k * beat + eighth + v * 0.006f), 0.14f, true);
            }
        // Kit: soft kick on 1 and 3, a brushed snare on 2 and 4, shaker eighths.
        for (int k = 0; k < 4; ++k) {
            if (k % 2 == 0) mix_in(mus, thump(0.25f, 130, 50, 0.07f), at(t0 + k * beat), 0.55f, true);
            else mix_in(mus, noise_hit(r, 0.15f, 0.045f, 1800, 8000), at(t0 + k * beat), 0.22f, true);
        }
        for (int s = 0; s < 8; ++s)
            mix_in(mus, noise_hit(r, 0.05f, 0.012f, 6000, 14000), at(t0 + s * eighth), s % 2 ? 0.1f : 0.06f, true);
    }
    // A little room, looped to steady state.
    Reverb rv(0.9f, 0.72f, 0.4f);
    Biquad lp = Biquad::lowpass(9000);
    process_looped(mus, [&](float x) { return lp(x + 0.18f * rv(x)); });
    return mus;
}

}  // namespace ag
