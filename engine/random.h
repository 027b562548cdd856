// The game's one random generator: seeded once, from the clock in normal play
// and from --seed everywhere else, so that a seeded run replays exactly.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>

namespace eng {

class random_gen {
public:
    explicit random_gen(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    // The whole state as text (312 words and a position), so that a run can be
    // taken up again exactly where it began.
    std::string state() const {
        std::ostringstream out;
        out << gen_;
        return out.str();
    }
    // Takes up a state written by state(); false, and nothing changed, when the
    // text is not one: exactly 313 whole numbers, the last one at most 312.
    bool set_state(const std::string& text) {
        constexpr std::size_t words = std::mt19937_64::state_size + 1;
        std::size_t n = 0, i = 0;
        std::uint64_t last = 0;
        while (i < text.size()) {
            if (text[i] == ' ') {
                ++i;
                continue;
            }
            std::uint64_t v = 0;
            std::size_t digits = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
                const std::uint64_t d = static_cast<std::uint64_t>(text[i] - '0');
                if (v > (UINT64_MAX - d) / 10) return false;
                v = v * 10 + d;
            }
            if (digits == 0 || ++n > words) return false;
            last = v;
        }
        if (n != words || last > std::mt19937_64::state_size) return false;
        std::istringstream in(text);
        std::mt19937_64 g;
        in >> g;
        if (in.fail()) return false;
        gen_ = g;
        return true;
    }

    // A real in [0, n).
    double random(double n) {
        if (n <= 0) return 0;
        double r = std::uniform_real_distribution<double>(0.0, 1.0)(gen_) * n;
        return r < n ? r : 0.0;
    }
    // A real in [lo, hi).
    double range(double lo, double hi) { return lo + random(hi - lo); }
    // A whole number 0..n, n included.
    int irandom(int n) {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n)(gen_);
    }
    // A whole number lo..hi, both included.
    int irange(int lo, int hi) { return lo + irandom(hi - lo); }
    // One of the listed values, each with the same chance.
    template <class T>
    T choose(std::initializer_list<T> items) {
        auto it = items.begin();
        std::advance(it, irandom(static_cast<int>(items.size()) - 1));
        return *it;
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
