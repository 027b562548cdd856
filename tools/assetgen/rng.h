// Every asset draws its randomness from here and nowhere else: std distributions
// give different numbers on different standard libraries, and the art must come
// out byte-identical on every machine that builds the game.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace ag {

inline std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// FNV-1a: asset seeds are derived from asset names so that adding an asset never
// reshuffles the others.
inline std::uint64_t name_seed(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) { h ^= c; h *= 1099511628211ull; }
    return mix64(h);
}

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) : s_(mix64(seed + 0x9e3779b97f4a7c15ull)) {}
    std::uint64_t next() { s_ += 0x9e3779b97f4a7c15ull; return mix64(s_); }
    // [0, 1)
    double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uni(); }
    // lo..hi inclusive
    int irange(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    bool chance(double p) { return uni() < p; }
    // Roughly normal, mean 0, deviation 1: the sum of four uniforms is plenty for
    // jitter and needs no transcendental functions.
    double gauss() { return (uni() + uni() + uni() + uni() - 2.0) * 1.7320508; }
    Rng fork(std::uint64_t salt) { return Rng(next() ^ mix64(salt)); }

private:
    std::uint64_t s_;
};

// Stateless hashes for noise lattices.
inline std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint64_t h = mix64((std::uint64_t(std::uint32_t(x)) << 32) ^ std::uint32_t(y) ^ (std::uint64_t(seed) << 17) ^ seed);
    return std::uint32_t(h >> 32);
}
inline float hashf(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return float(hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace ag
