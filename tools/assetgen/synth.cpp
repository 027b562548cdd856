/*
 * Renders short sounds as mono float buffers, one sample at a time, from noise, sine sums, a
 * recirculating delay line or a modelled voice. The filters keep state between calls, so one
 * filter object serves one signal and sees its samples in order. The generators build their
 * filters locally and start from silence; those that take the random source advance it as they go,
 * so the order of calls shapes the result. Levels are left as they fall out of the sums. Mixing,
 * peak scaling and soft clipping are separate steps that work in place on finished buffers.
 */
#include "synth.h"

#include <algorithm>

namespace ag {

namespace {
struct Rbj {
    float w, cs, sn, alpha;
    Rbj(float f, float q) {
        // The cap just under half the sample rate keeps the sine, and so alpha, positive. Past
        // that point alpha would turn negative and the filters would grow instead of settling. q
        // is a divisor and must be above zero.
        w = kTau * std::min(f, kRate * 0.49f) / kRate;
        cs = std::cos(w);
        sn = std::sin(w);
        alpha = sn / (2 * q);
    }
};
}  // namespace

void Biquad::set_lowpass(float f, float q) {
    Rbj r(f, q);
    float a0 = 1 + r.alpha;
    // Biquad has no slot for a0, so each setter divides it into the other coefficients. Here the
    // gain at 0 Hz comes out as exactly 1. The setters leave z1 and z2 alone, so a filter can be
    // retuned while it runs.
    b0 = (1 - r.cs) / 2 / a0;
    b1 = (1 - r.cs) / a0;
    b2 = b0;
    a1 = -2 * r.cs / a0;
    a2 = (1 - r.alpha) / a0;
}
void Biquad::set_highpass(float f, float q) {
    Rbj r(f, q);
    float a0 = 1 + r.alpha;
    // These three add up to zero, so a constant offset is removed completely.
    b0 = (1 + r.cs) / 2 / a0;
    b1 = -(1 + r.cs) / a0;
    b2 = b0;
    a1 = -2 * r.cs / a0;
    a2 = (1 - r.alpha) / a0;
}
void Biquad::set_bandpass(float f, float q) {
    Rbj r(f, q);
    float a0 = 1 + r.alpha;
    b0 = r.alpha / a0;
    b1 = 0;
    b2 = -r.alpha / a0;
    a1 = -2 * r.cs / a0;
    a2 = (1 - r.alpha) / a0;
}
void Biquad::set_peak(float f, float q, float gain_db) {
    Rbj r(f, q);
    // Divided by 40, not 20, because A acts once in the numerator and once in the denominator,
    // which makes the centre gain A squared. For 6 dB, A is about 1.41 and the gain about 2. At 0
    // dB both halves match and the signal passes unchanged.
    float A = std::pow(10.0f, gain_db / 40);
    float a0 = 1 + r.alpha / A;
    b0 = (1 + r.alpha * A) / a0;
    b1 = -2 * r.cs / a0;
    b2 = (1 - r.alpha * A) / a0;
    a1 = b1;
    a2 = (1 - r.alpha / A) / a0;
}

void mix_in(std::vector<float>& dst, const std::vector<float>& src, long at, float gain, bool wrap) {
    long n = long(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        long k = at + long(i);
        // C++ remainders keep the sign of the left side, hence the second step: with n = 10 and k
        // = -3, the remainder is -3, plus 10 gives 7. Wrapping needs a non-empty dst, since n is
        // the divisor.
        if (wrap) k = ((k % n) + n) % n;
        else if (k < 0 || k >= n) continue;
        dst[std::size_t(k)] += src[i] * gain;
    }
}

void normalize(std::vector<float>& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (m > 0)
        for (float& v : b) v *= peak / m;
}

void soften_peaks(std::vector<float>& b, float drive) {
    normalize(b, 1);
    // Dividing by tanh(drive) maps full scale back to full scale, so only the levels between are
    // lifted. With drive 3, 0.5 becomes about 0.91 while 1 stays 1. drive must not be zero.
    const float k = 1 / std::tanh(drive);
    for (float& v : b) v = std::tanh(drive * v) * k;
}

Reverb::Reverb(float size, float fb, float dmp) : feedback(fb), damp(dmp) {
    // The lengths differ so that the echoes of the combs do not pile up on the same samples. size
    // scales them, 0.5 turning 1116 into 558, and must leave at least one sample in each line
    // because the indices wrap by its length.
    for (int len : {1116, 1188, 1277, 1356, 1422, 1491}) comb.emplace_back(std::size_t(len * size), 0.0f);
    for (int len : {556, 441, 341}) ap.emplace_back(std::size_t(len * size), 0.0f);
    ci.assign(comb.size(), 0);
    ai.assign(ap.size(), 0);
    lp.assign(comb.size(), 0.0f);
}

float Reverb::operator()(float x) {
    float out = 0;
    for (std::size_t k = 0; k < comb.size(); ++k) {
        float y = comb[k][ci[k]];
        // A low-pass inside the feedback loop: each trip round the comb loses more treble than
        // bass. Its gain at 0 Hz is 1, so feedback alone sets how long the low end rings and has
        // to stay below 1 for the tail to die away.
        lp[k] = y * (1 - damp) + lp[k] * damp;
        comb[k][ci[k]] = x + lp[k] * feedback;
        ci[k] = (ci[k] + 1) % comb[k].size();
        out += y;
    }
    out /= float(comb.size());
    for (std::size_t k = 0; k < ap.size(); ++k) {
        float b = ap[k][ai[k]];
        // The stored value uses the comb mix before the next line overwrites it, so these two
        // steps cannot be swapped.
        ap[k][ai[k]] = out + b * 0.5f;
        out = b - out;
        ai[k] = (ai[k] + 1) % ap[k].size();
    }
    return out;
}

namespace {
// Pieces are cut to a length; ramp their last milliseconds so the cut never clicks.
void fade_tail(std::vector<float>& b, float seconds = 0.006f) {
    std::size_t n = std::min(b.size(), samples(seconds));
    // i counts back from the end: the last sample is multiplied by 0 and the gain rises from
    // there. Buffers shorter than the ramp are faded over their whole length.
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}
}  // namespace

std::vector<float> noise_hit(Rng& r, float seconds, float decay, float lo, float hi) {
    std::vector<float> b(samples(seconds));
    Biquad h = Biquad::highpass(lo), l = Biquad::lowpass(hi);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        // decay is the time in seconds to fall to about 37 %, not the length of the hit. One
        // random number is drawn per sample, so a longer hit also shifts what later users of r
        // receive.
        b[i] = l(h(white(r))) * std::exp(-t / decay);
    }
    fade_tail(b);
    return b;
}

std::vector<float> thump(float seconds, float f0, float f1, float decay) {
    std::vector<float> b(samples(seconds));
    float ph = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float f = f1 + (f0 - f1) * std::exp(-t / 0.025f);
        // Phase is summed step by step because the pitch moves; multiplying the current pitch by t
        // would bend the sweep. From 200 to 50 Hz, the pitch is about 105 Hz after 25 ms.
        ph += kTau * f / kRate;
        float env = (1 - std::exp(-t / 0.002f)) * std::exp(-t / decay);
        b[i] = std::sin(ph) * env;
    }
    fade_tail(b);
    return b;
}

std::vector<float> pluck(Rng& r, float hz, float seconds, float damping, float brightness) {
    std::vector<float> out(samples(seconds));
    float period = kRate / hz;
    std::size_t n = std::size_t(period) + 2;
    // Four times the needed length leaves the read point well clear of the write point as both go
    // round the ring.
    std::vector<float> line(n * 4, 0.0f);
    std::size_t size = line.size();
    // Excitation: a burst of noise, softened for a duller pluck.
    OnePole soft(500 + 9000 * brightness);
    for (std::size_t i = 0; i < n; ++i) line[i] = soft(white(r));
    std::size_t w = n;
    float last = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The read point trails the write point by one exact period, fraction included. With a
        // period of 100.25, n is 102 and the first read is at 1.75: a quarter of line[1] plus
        // three quarters of line[2].
        float rd = float(w) - period;
        while (rd < 0) rd += float(size);
        std::size_t i0 = std::size_t(rd) % size, i1 = (i0 + 1) % size;
        float frac = rd - std::floor(rd);
        float y = line[i0] * (1 - frac) + line[i1] * frac;
        // Averaging with the previous read dulls the string a little on each round, and damping
        // sets the overall loss.
        float v = damping * 0.5f * (y + last);
        last = y;
        line[w % size] = v;
        w = (w + 1) % size;
        out[i] = v;
    }
    fade_tail(out);
    return out;
}

std::vector<float> struck(float hz, float seconds, const std::vector<Partial>& partials, float attack) {
    std::vector<float> out(samples(seconds), 0.0f);
    for (auto& p : partials) {
        float f = hz * p.ratio;
        // Partials close to half the sample rate are dropped, as they would fold back as false
        // lower tones.
        if (f > kRate * 0.45f) continue;
        float w = kTau * f / kRate;
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = float(i) / kRate;
            float env = std::min(1.0f, t / attack) * std::exp(-t / p.decay);
            out[i] += p.amp * env * std::sin(w * float(i));
        }
    }
    fade_tail(out);
    return out;
}

std::vector<float> brass(const std::vector<float>& pitch, const std::vector<float>& amp, const std::vector<float>& bright) {
    std::vector<float> out(pitch.size(), 0.0f);
    float ph = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Phase is kept in cycles from 0 to 1. Whole-number multiples of it line up across the
        // wrap, so the harmonics do not jump. amp and bright need at least as many entries as
        // pitch.
        ph += pitch[i] / kRate;
        ph -= std::floor(ph);
        float f = pitch[i];
        // Harmonics stop near 9 kHz: 440 Hz gets 20, 200 Hz hits the cap of 30, and a very high
        // note still keeps its fundamental.
        int harmonics = std::max(1, std::min(30, int(9000 / f)));
        // Brighter when blown harder: upper harmonics fall off slower.
        float roll = 0.35f + 0.6f * bright[i];
        float v = 0, k = 1;
        for (int h = 1; h <= harmonics; ++h) {
            v += k * std::sin(kTau * ph * h) / std::sqrt(float(h));
            k *= roll;
        }
        out[i] = v * amp[i];
    }
    return out;
}

std::vector<float> voice(Rng& r, const std::vector<VoiceSeg>& segs, float jitter, float vibrato) {
    std::size_t total = 0;
    for (auto& s : segs) total += samples(s.dur);
    // The extra 50 ms stay at zero, as the segments only fill the first total samples. Both sums
    // round each segment separately, so k cannot run past them.
    std::vector<float> out(total + samples(0.05f), 0.0f);
    Resonator r1, r2, r3, n1, n2;
    float phase = 0, amp = 0, br = 0, drift = 0, last = 0;
    OnePole breath_lp(6000);
    Biquad hp = Biquad::highpass(120);
    std::size_t k = 0;
    // Phase, smoothed levels and filter states are captured by reference and carry over from one
    // segment to the next, which keeps the joins free of jumps.
    auto run = [&](const VoiceSeg& s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, ++k) {
            float t = n > 1 ? float(i) / float(n - 1) : 0;
            float e = t * t * (3 - 2 * t);  // glides ease in and out
            float f0 = s.pitch0 + (s.pitch1 - s.pitch0) * e;
            drift += (white(r) * 0.5f - drift) * 0.002f;
            f0 *= 1 + jitter * drift * 4 + vibrato * std::sin(kTau * 5.5f * float(k) / kRate);
            float target = s.amp0 + (s.amp1 - s.amp0) * t;
            // Level chases its target over roughly 250 samples, so a step between segments does
            // not click. A very short segment may end before reaching its level.
            amp += (target - amp) * 0.004f;
            br += (s.breath - br) * 0.004f;
            // Retuning costs several exp and cos calls, so it happens every 16 samples. k starts
            // at 0, so the resonators are tuned before their first use.
            if (k % 16 == 0) {
                Vowel v{s.v0.f1 + (s.v1.f1 - s.v0.f1) * e, s.v0.f2 + (s.v1.f2 - s.v0.f2) * e,
                        s.v0.f3 + (s.v1.f3 - s.v0.f3) * e};
                r1.set(v.f1, 90);
                r2.set(v.f2, 130);
                r3.set(v.f3, 200);
                n1.set(v.f2, 300);
                n2.set(v.f3, 400);
            }
            phase += f0 / kRate;
            if (phase >= 1) phase -= 1;
            // Rosenberg glottal pulse, differentiated for the lips' radiation.
            float g;
            if (phase < 0.4f) g = 0.5f * (1 - std::cos(3.14159265f * phase / 0.4f));
            else if (phase < 0.6f) g = std::cos(0.5f * 3.14159265f * (phase - 0.4f) / 0.2f);
            else g = 0;
            // The slope of the pulse excites the tract, so the quick closing gives the strongest
            // kick.
            float src = (g - last) * amp * 8;
            last = g;
            float nz = breath_lp(white(r)) * br;
            float y = r3(r2(r1(src + nz)));
            // Some aspiration passes the upper formants directly.
            float asp = n2(n1(nz)) * 0.6f;
            out[k] = hp(y + asp);
        }
    };
    for (auto& s : segs) run(s, samples(s.dur));
    return out;
}

std::vector<float> child_voice(Rng& r, const std::vector<VoiceSeg>& segs, float jitter, float vibrato) {
    std::size_t total = 0;
    for (auto& s : segs) total += samples(s.dur);
    std::vector<float> out(total + samples(0.05f), 0.0f);
    Resonator f1, f2, f3, f4;
    float phase = 0, amp = 0, br = 0, drift = 0, last = 0, shimmer = 1, w2 = 0.8f, w3 = 0.45f, w4 = 0.25f;
    OnePole breath_lp(7000);
    // A child's voice has little left above 7 kHz.
    Biquad hp = Biquad::highpass(150), lp = Biquad::lowpass(7000);
    std::size_t k = 0;
    for (const auto& s : segs) {
        const std::size_t n = samples(s.dur);
        for (std::size_t i = 0; i < n; ++i, ++k) {
            const float t = n > 1 ? float(i) / float(n - 1) : 0, e = t * t * (3 - 2 * t);
            float f0 = s.pitch0 + (s.pitch1 - s.pitch0) * e;
            drift += (white(r) * 0.5f - drift) * 0.003f;
            f0 *= 1 + jitter * drift * 4 + vibrato * std::sin(kTau * 5.5f * float(k) / kRate);
            amp += (s.amp0 + (s.amp1 - s.amp0) * t - amp) * 0.006f;
            br += (s.breath - br) * 0.006f;
            if (k % 16 == 0) {
                const Vowel v{s.v0.f1 + (s.v1.f1 - s.v0.f1) * e, s.v0.f2 + (s.v1.f2 - s.v0.f2) * e,
                              s.v0.f3 + (s.v1.f3 - s.v0.f3) * e};
                f1.set(v.f1, 110);
                f2.set(v.f2, 180);
                f3.set(v.f3, 260);
                f4.set(v.f3 * 1.3f, 350);
                // The upper formants are strong in the front vowels (i, e) and faint
                // in the back ones (o, u), whose low second formant damps them.
                const float front = std::clamp((v.f2 - 900) / 2000, 0.15f, 1.0f);
                // For a second formant at 1000 Hz the weights fall to 0.24, 0.07 and 0.04; at 3000
                // Hz they reach their full 0.8, 0.45 and 0.25.
                w2 = 0.8f * std::clamp((v.f2 - 600) / 1500, 0.3f, 1.0f);
                w3 = 0.45f * front;
                w4 = 0.25f * front;
            }
            phase += f0 / kRate;
            if (phase >= 1) {
                phase -= 1;
                // Drawn only at the wrap, where the pulse is near zero, so the change in loudness
                // makes no step. The number of draws thus depends on the pitch.
                shimmer = 1 + 0.12f * white(r);  // each period a little louder or softer
            }
            // A glottal pulse open for 60 % of the period, closing faster than it opened.
            float g;
            if (phase < 0.45f) g = 0.5f * (1 - std::cos(3.14159265f * phase / 0.45f));
            else if (phase < 0.6f) g = std::cos(0.5f * 3.14159265f * (phase - 0.45f) / 0.15f);
            else g = 0;
            const float src = (g - last) * amp * shimmer * 8;
            last = g;
            // The breath rides on the pulse: louder while the folds are open.
            const float nz = breath_lp(white(r)) * br * (0.6f + 0.8f * g);
            const float x = src + nz;
            // Four formants in parallel, each with its own weight, as a child's small tract sounds.
            const float y = f1(x) + w2 * f2(x) + w3 * f3(x) + w4 * f4(x);
            out[k] = lp(hp(y));
        }
    }
    return out;
}

}  // namespace ag
