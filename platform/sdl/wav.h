// Reading RIFF WAVE files of integer PCM into sample data OpenAL can take.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct pcm_sound {
    int channels = 0;         // 1 or 2
    int bits = 0;             // 8 or 16
    int rate = 0;             // frames a second
    std::vector<std::uint8_t> data;  // interleaved, little-endian, as in the file

    std::size_t frames() const {
        std::size_t frame_bytes = std::size_t(channels) * std::size_t(bits / 8);
        return frame_bytes ? data.size() / frame_bytes : 0;
    }
    double duration_ms() const { return rate > 0 ? 1000.0 * double(frames()) / rate : 0; }
};

// Parses a whole file's bytes. On failure returns false and says why in error.
bool parse_wav(const std::uint8_t* bytes, std::size_t size, pcm_sound& out, std::string& error);
bool load_wav(const std::string& path, pcm_sound& out, std::string& error);

}  // namespace plat
