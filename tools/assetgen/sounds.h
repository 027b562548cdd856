// The game's sounds, synthesised.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rng.h"

namespace ag {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

struct SoundDef {
    const char* name;
    Buffer (*make)(Rng&);
    bool loop;  // played looped: no fades, and the end runs seamlessly into the start
};
const std::vector<SoundDef>& sound_defs();
const SoundDef* find_sound(const std::string& name);

// The loudness a sound is brought to (momentary LUFS), by its name.
double loudness_target(const std::string& name);
// No sample of the sound goes above this (dBFS, at most -1), whatever its loudness asks.
double ceiling_db(const std::string& name);
// Brought to its loudness, faded in and out unless it loops, as 16-bit samples.
std::vector<std::int16_t> render_sound(const SoundDef& def);
bool write_wav(const std::string& path, const std::vector<std::int16_t>& pcm);
std::string wav_bytes(const std::vector<std::int16_t>& pcm);

}  // namespace ag
