// Small synthesis kit: filters, envelopes, oscillators, and the sounds built from them.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

#include "rng.h"
#include "sounds.h"

namespace ag {

constexpr float kTau = 6.28318530718f;

inline std::size_t samples(float seconds) { return std::size_t(seconds * kRate + 0.5f); }
inline float note_hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// RBJ biquads.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    float operator()(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    void set_lowpass(float f, float q);
    void set_highpass(float f, float q);
    void set_bandpass(float f, float q);  // 0 dB at the centre
    void set_peak(float f, float q, float gain_db);
    static Biquad lowpass(float f, float q = 0.707f) { Biquad b; b.set_lowpass(f, q); return b; }
    static Biquad highpass(float f, float q = 0.707f) { Biquad b; b.set_highpass(f, q); return b; }
    static Biquad bandpass(float f, float q) { Biquad b; b.set_bandpass(f, q); return b; }
};

// A formant resonator (Klatt's form), retuned whenever set() is called.
struct Resonator {
    float a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
    void set(float f, float bw) {
        c = -std::exp(-kTau * bw / kRate);
        b = 2 * std::exp(-kTau * 0.5f * bw / kRate) * std::cos(kTau * f / kRate);
        a = 1 - b - c;
    }
    float operator()(float x) {
        float y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct OnePole {
    float a = 0, y = 0;
    explicit OnePole(float f = 1000) { set(f); }
    void set(float f) { a = std::exp(-kTau * f / kRate); }
    float operator()(float x) { return y = x + a * (y - x); }
};

inline float white(Rng& r) { return float(r.uni() * 2 - 1); }

// Adds src into dst at `at` samples; with wrap the overflow comes back at the start
// (how the loops stay seamless).
void mix_in(std::vector<float>& dst, const std::vector<float>& src, long at, float gain = 1, bool wrap = false);
void normalize(std::vector<float>& b, float peak = 1);
// Rounds off the sharpest peaks (a soft clip after normalising): a tap keeps its
// body and its loudness under a lower ceiling. drive 1 barely bends, 3 squashes.
void soften_peaks(std::vector<float>& b, float drive);
// Steady-state filtering of a loop: the processor runs over the loop three times
// and the middle pass is kept, so the end flows into the start.
template <class F>
void process_looped(std::vector<float>& b, F&& f) {
    std::size_t n = b.size();
    std::vector<float> out(n);
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            float y = f(b[i]);
            if (pass == 1) out[i] = y;
        }
    b.swap(out);
}
// A small room: a few combs and allpasses. Fine for ambience and a touch of space.
struct Reverb {
    std::vector<std::vector<float>> comb, ap;
    std::vector<std::size_t> ci, ai;
    std::vector<float> lp;
    float feedback, damp;
    explicit Reverb(float size = 1.0f, float feedback = 0.78f, float damp = 0.3f);
    float operator()(float x);
};

// A single hit of filtered noise shaped by an exponential decay.
std::vector<float> noise_hit(Rng& r, float seconds, float decay, float lo_hz, float hi_hz);
// A pitched thump falling from f0 to f1.
std::vector<float> thump(float seconds, float f0, float f1, float decay);
// A plucked string (Karplus-Strong), with a fractional delay so chords stay in tune.
std::vector<float> pluck(Rng& r, float hz, float seconds, float damping = 0.996f, float brightness = 0.5f);
// Struck bar: a few partials at given ratios, each with its own decay.
struct Partial {
    float ratio, amp, decay;
};
std::vector<float> struck(float hz, float seconds, const std::vector<Partial>& partials, float attack = 0.002f);
// A brassy tone: additive sawtooth whose brightness follows `bright` (0..1) over time.
std::vector<float> brass(const std::vector<float>& pitch_hz, const std::vector<float>& amp,
                         const std::vector<float>& bright);

// The voice: a glottal pulse train through three formants.
struct Vowel {
    float f1, f2, f3;
};
struct VoiceSeg {
    float dur;           // seconds
    float pitch0, pitch1;  // Hz, glided across the segment
    Vowel v0, v1;        // formants, glided
    float amp0, amp1;    // voiced loudness
    float breath = 0.05f;  // aspiration noise
};
std::vector<float> voice(Rng& r, const std::vector<VoiceSeg>& segs, float jitter = 0.01f, float vibrato = 0.0f);
// A child's voice in full: four formants as wide as a small vocal tract makes
// them, the breath shaped by the same tract (a whispered vowel, not a hiss),
// a softer glottal pulse whose loudness wavers from one period to the next.
std::vector<float> child_voice(Rng& r, const std::vector<VoiceSeg>& segs, float jitter = 0.02f, float vibrato = 0.0f);
namespace vowel {
inline constexpr Vowel a{1000, 1650, 3300}, e{620, 2300, 3300}, i{380, 3000, 3700}, o{640, 1100, 3100},
    u{420, 1000, 2900}, eu{560, 1600, 2900}, m{280, 1300, 2600}, n{300, 1700, 2700};
}

Buffer snd_cour_recre(Rng&);
Buffer snd_musique(Rng&);
Buffer snd_freinage(Rng&);
Buffer snd_clic_1(Rng&);
Buffer snd_clic_2(Rng&);
Buffer snd_bruit_bois(Rng&);
Buffer snd_step_1(Rng&);
Buffer snd_step_2(Rng&);
Buffer snd_step_3(Rng&);
Buffer snd_double_pas_1(Rng&);
Buffer snd_double_pas_2(Rng&);
Buffer snd_triple_pas(Rng&);
Buffer snd_pas_releve(Rng&);
Buffer snd_tambourin_1(Rng&);
Buffer snd_tambourin_2(Rng&);
Buffer snd_tambourin_3(Rng&);
Buffer snd_batterie(Rng&);
Buffer snd_woosh(Rng&);
Buffer snd_mort(Rng&);
Buffer snd_win_etoiles(Rng&);
Buffer snd_timbale(Rng&);
Buffer snd_victoire(Rng&);
Buffer snd_start(Rng&);
Buffer snd_fille_1(Rng&);
Buffer snd_fille_2(Rng&);
Buffer snd_fille_3(Rng&);
Buffer snd_fille_4(Rng&);
Buffer snd_fille_5(Rng&);
Buffer snd_fille_6(Rng&);
Buffer snd_fille_7(Rng&);

}  // namespace ag
