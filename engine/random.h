// The game's one random generator: seeded once, from the clock in normal play
// and from --seed everywhere else, so that a seeded run replays exactly.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>

namespace eng {

class random_gen {
public:
    explicit random_gen(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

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
