/*
 * Measures loudness by passing the samples through two filters in series, summing the squared
 * output as it goes, and taking the loudest window as a level in LUFS. The filters remember past
 * samples, so each call builds its own pair.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

#include "sounds.h"

namespace ag {

namespace {

// Second-order filter whose coefficients are already divided by a0. The state starts at zero, as
// after silence.
struct Section {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The head's effect: a shelf of about +4 dB above 1.7 kHz.
Section shelf() {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / kRate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Section highpass(double f0) {
    const double q = 0.5003270373238773, k = std::tan(M_PI * f0 / kRate), a0 = 1 + k / q + k * k;
    return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

double momentary_lufs(const std::vector<float>& x, double cut_hz) {
    const std::size_t win = std::size_t(0.4 * kRate), hop = std::size_t(0.1 * kRate);
    Section s = shelf(), h = highpass(cut_hz);
    // A short sound is heard in silence: the window runs on past its end.
    std::vector<double> acc(x.size() + win + 1, 0.0);
    // acc[i] holds the energy of the first i outputs, so a window's energy is one subtraction.
    for (std::size_t i = 0; i < x.size() + win; ++i) {
        double y = h(s(i < x.size() ? double(x[i]) : 0.0));
        acc[i + 1] = acc[i] + y * y;
    }
    const std::size_t n = x.size() + win;
    double best = 0;
    for (std::size_t start = 0; start + win <= n; start += hop) best = std::max(best, (acc[start + win] - acc[start]) / double(win));
    // Silence or an empty input has no logarithm; -200 falls below the -150 that render_sound
    // tests for.
    return best > 0 ? -0.691 + 10 * std::log10(best) : -200.0;
}

}  // namespace ag
