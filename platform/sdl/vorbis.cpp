/*
 * Decodes a whole Ogg Vorbis file in one call and copies the samples into a pcm_sound, the same
 * form the WAV reader fills. The decoder allocates its buffer with malloc, so each way out frees
 * it, and out is written only once the checks have passed.
 */
#include "platform/sdl/vorbis.h"

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace plat {

bool load_vorbis(const std::string& path, pcm_sound& out, std::string& error) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        error = frames == -1 ? "cannot read the file" : "not an Ogg Vorbis stream";
        std::free(samples);
        return false;
    }
    if (channels < 1 || channels > 2 || rate <= 0) {
        error = "unsupported layout: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        std::free(samples);
        return false;
    }
    out.channels = channels;
    out.bits = 16;
    out.rate = rate;
    // Native little-endian 16-bit, as OpenAL takes it and as a WAV file holds it.
    out.data.resize(std::size_t(frames) * std::size_t(channels) * sizeof(short));
    // The frame count is per channel, so 1000 stereo frames take 1000 * 2 * 2 = 4000 bytes.
    std::memcpy(out.data.data(), samples, out.data.size());
    std::free(samples);
    return true;
}

}  // namespace plat
