// The game's one random generator: seeded once, from the clock in normal play
// and from --seed everywhere else, so that a seeded run replays exactly.
#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

namespace eng {

// The 64-bit Mersenne Twister, word for word the standard library's
// std::mt19937_64 (the same numbers from the same seed, the same state kept the
// same way), with its state in the open so that it is written as text without
// the cost of a stream: 312 words and the position of the next one.
class mt19937_64_engine {
public:
    using result_type = std::uint64_t;
    static constexpr std::size_t state_size = 312;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    explicit mt19937_64_engine(result_type s = 5489u) { seed(s); }
    void seed(result_type s) {
        x_[0] = s;
        for (std::size_t i = 1; i < state_size; ++i) {
            result_type v = x_[i - 1];
            v ^= v >> 62;
            x_[i] = v * 6364136223846793005ULL + i;
        }
        p_ = state_size;
    }
    result_type operator()() {
        if (p_ >= state_size) refill();
        result_type z = x_[p_++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71d67fffeda60000ULL;
        z ^= (z << 37) & 0xfff7eee000000000ULL;
        z ^= z >> 43;
        return z;
    }
    // The words and the position as the standard library's stream writes them.
    void write(std::string& out) const { write_part(out, 0, state_size + 1); }
    // A part of that text: the items from..to-1 of its 313 (the position
    // last), each word followed by its space.
    void write_part(std::string& out, std::size_t from, std::size_t to) const {
        const std::size_t at = out.size();
        out.resize(at + (to - from) * 21);
        char* p = out.data() + at;
        char* const end = out.data() + out.size();
        for (std::size_t i = from; i < to && i < state_size; ++i) {
            p = std::to_chars(p, end, x_[i]).ptr;
            *p++ = ' ';
        }
        if (to > state_size) p = std::to_chars(p, end, static_cast<std::uint64_t>(p_)).ptr;
        out.resize(static_cast<std::size_t>(p - out.data()));
    }
    // Takes up 312 words and a position of at most 312.
    void set(const std::uint64_t* words, std::size_t position) {
        for (std::size_t i = 0; i < state_size; ++i) x_[i] = words[i];
        p_ = position;
    }

private:
    void refill() {
        constexpr std::size_t n = state_size, m = 156;
        constexpr result_type upper = ~result_type{0} << 31, lower = ~upper, a = 0xb5026f5aa96619e9ULL;
        auto twist = [&](std::size_t k, std::size_t next, std::size_t far) {
            const result_type y = (x_[k] & upper) | (x_[next] & lower);
            x_[k] = x_[far] ^ (y >> 1) ^ ((y & 1) ? a : 0);
        };
        for (std::size_t k = 0; k < n - m; ++k) twist(k, k + 1, k + m);
        for (std::size_t k = n - m; k < n - 1; ++k) twist(k, k + 1, k + m - n);
        twist(n - 1, 0, m - 1);
        p_ = 0;
    }

    result_type x_[state_size];
    std::size_t p_ = state_size;
};

class random_gen {
public:
    explicit random_gen(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    // The generator as it stands (a copy of it writes the same state later).
    const mt19937_64_engine& engine() const { return gen_; }
    // The whole state as text (312 words and a position), so that a run can be
    // taken up again exactly where it began.
    std::string state() const {
        std::string out;
        gen_.write(out);
        return out;
    }
    // Takes up a state written by state(); false, and nothing changed, when the
    // text is not one: exactly 313 whole numbers, the last one at most 312.
    bool set_state(const std::string& text) {
        constexpr std::size_t words = mt19937_64_engine::state_size + 1;
        std::uint64_t read[words];
        std::size_t n = 0, i = 0;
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
            if (digits == 0 || n >= words) return false;
            read[n++] = v;
        }
        if (n != words || read[words - 1] > mt19937_64_engine::state_size) return false;
        gen_.set(read, static_cast<std::size_t>(read[words - 1]));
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
    mt19937_64_engine gen_;
};

}  // namespace eng
