// Where each frame's time went, for the whole session: the input (platform
// events and the touches of a script or the built-in player), the update (the
// game's step without its drawing), the render (its drawing) and the present
// (the platform's). Kept as histograms, so adding a frame allocates nothing
// and the figures can be read at any moment (the --dev overlay does).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace marelle::app {

// Microsecond figures of one measure: exact maximum, percentiles to within
// about 2% (a tenth of a microsecond below 64 µs).
class time_histogram {
public:
    void add(double us);
    double percentile(double q) const;  // 0 < q <= 1; 0 when empty
    double max() const { return max_; }
    long count() const { return count_; }

private:
    static constexpr double linear_us = 64, linear_step_us = 0.1;
    static constexpr int linear = 640, per_octave = 32, octaves = 20;
    static int bucket(double us);
    static double bucket_value(int b);
    std::array<std::uint32_t, linear + per_octave * octaves> counts_{};
    long count_ = 0;
    double max_ = 0;
};

class frame_stats {
public:
    static constexpr double budget_us = 1e6 / 60;

    struct frame {
        double input_us = 0, update_us = 0, render_us = 0, present_us = 0;
    };
    void add(const frame& f);

    long frames() const { return frames_; }
    long over_budget() const { return over_; }
    const time_histogram& input() const { return input_; }
    const time_histogram& update() const { return update_; }
    const time_histogram& render() const { return render_; }
    const time_histogram& present() const { return present_; }

    // {"stats":{"frames":N,"over_budget":K,"input_us":{"p50":..,"p99":..,"max":..},...,"peak_rss_kb":..}};
    // over_budget_by counts the frames over budget by the part that took the most of them.
    std::string json(long peak_rss_kb) const;

private:
    long frames_ = 0, over_ = 0;
    std::array<long, 4> over_by_{};  // input, update, render, present
    time_histogram input_, update_, render_, present_;
};

// The process's peak resident memory in KiB (0 where the system cannot say).
long peak_rss_kb();

}  // namespace marelle::app
