// How loud a sound is to a listener: the loudest 400 ms of the K-weighted
// signal (the momentary loudness of ITU-R BS.1770), in LUFS. The same measure
// as tools/loudness.py, which reports it for the written files.
#pragma once
#include <vector>

namespace ag {

// `cut_hz` is the weighting's high-pass: 38 Hz for the standard meter, about
// 300 Hz for what a phone's small speaker gives back.
double momentary_lufs(const std::vector<float>& x, double cut_hz = 38.13547087602444);

}  // namespace ag
