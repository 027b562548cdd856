/*
 * Sorts frame timings into fixed histograms and turns them into percentiles and a JSON report.
 * frame_stats::add files the four parts of a frame in a histogram each and, when their sum passes
 * the budget, charges the frame to its longest part. json reads the histograms back through
 * percentile, which answers with the middle of a bucket, so bucket and bucket_value must change
 * together.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/json.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

namespace marelle::app {

int time_histogram::bucket(double us) {
    // Written as a negation so that NaN lands in bucket 0 too, with zero and negative times.
    if (!(us > 0)) return 0;
    if (us < linear_us) return std::min(linear - 1, static_cast<int>(us / linear_step_us));
    // Octave o covers [64·2^o, 64·2^(o+1)) µs in per_octave equal steps.
    const int o = static_cast<int>(std::log2(us / linear_us));
    if (o >= octaves) return linear + per_octave * octaves - 1;
    const double start = linear_us * std::exp2(o);
    // For 100 µs, o is 0 and start 64, so step is 36 / 64 * 32 = 18 and the bucket 640 + 18 = 658;
    // bucket_value turns 658 into 101.
    const int step = std::min(per_octave - 1, static_cast<int>((us - start) / start * per_octave));
    return linear + o * per_octave + step;
}

double time_histogram::bucket_value(int b) {
    if (b < linear) return (b + 0.5) * linear_step_us;
    const int o = (b - linear) / per_octave, step = (b - linear) % per_octave;
    const double start = linear_us * std::exp2(o);
    return start + (step + 0.5) * start / per_octave;
}

void time_histogram::add(double us) {
    ++counts_[static_cast<std::size_t>(bucket(us))];
    ++count_;
    max_ = std::max(max_, us);
}

double time_histogram::percentile(double q) const {
    if (count_ == 0) return 0;
    const long rank = std::max(1L, static_cast<long>(std::ceil(q * static_cast<double>(count_))));
    long seen = 0;
    for (std::size_t b = 0; b < counts_.size(); ++b) {
        seen += counts_[b];
        // The middle of a bucket can lie above the samples in it: a lone reading of 100 µs would
        // give 101, and the cap returns 100.
        if (seen >= rank) return std::min(max_, bucket_value(static_cast<int>(b)));
    }
    return max_;
}

void frame_stats::add(const frame& f) {
    ++frames_;
    input_.add(f.input_us);
    update_.add(f.update_us);
    render_.add(f.render_us);
    present_.add(f.present_us);
    const std::array<double, 4> parts = {f.input_us, f.update_us, f.render_us, f.present_us};
    if (parts[0] + parts[1] + parts[2] + parts[3] > budget_us) {
        ++over_;
        // On a tie max_element picks the earlier part; the order of parts must stay that of
        // over_by_.
        ++over_by_[static_cast<std::size_t>(std::max_element(parts.begin(), parts.end()) - parts.begin())];
    }
}

std::string frame_stats::json(long rss_kb) const {
    auto round1 = [](double v) { return std::round(v * 100) / 100; };
    eng::json_writer w;
    w.begin_object().key("stats").begin_object();
    w.field("frames", static_cast<long long>(frames_)).field("over_budget", static_cast<long long>(over_));
    const std::pair<const char*, const time_histogram*> parts[] = {
        {"input_us", &input_}, {"update_us", &update_}, {"render_us", &render_}, {"present_us", &present_}};
    for (const auto& [name, h] : parts) {
        w.key(name).begin_object();
        w.field("p50", round1(h->percentile(0.5))).field("p99", round1(h->percentile(0.99)));
        w.field("max", round1(h->max()));
        w.end_object();
    }
    w.field("peak_rss_kb", static_cast<long long>(rss_kb));
    w.key("over_budget_by").begin_object();
    w.field("input", static_cast<long long>(over_by_[0])).field("update", static_cast<long long>(over_by_[1]));
    w.field("render", static_cast<long long>(over_by_[2])).field("present", static_cast<long long>(over_by_[3]));
    w.end_object();
    // stats_report::print inserts a field before the last two characters, so these two closings
    // must end the text.
    w.end_object().end_object();
    return w.str();
}

long peak_rss_kb() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) == 0) return u.ru_maxrss;  // KiB on Linux
#endif
    return 0;
}

}  // namespace marelle::app
