// RIFF WAVE reader: walks the chunk list, so writers that add LIST, fact or
// other chunks, pad odd chunks or lie about the data size still load.
#include "platform/sdl/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace plat {

namespace {

// Each byte is widened before its shift, so a top byte of 0x80 or more never lands in a signed
// int's sign bit. Reading by bytes also works at odd addresses.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_extensible = 0xFFFE;

}  // namespace

bool parse_wav(const std::uint8_t* b, std::size_t size, pcm_sound& out, std::string& error) {
    // Earlier contents go first. A later failure may leave format fields set, but data stays empty
    // until the very end.
    out = pcm_sound{};
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool have_fmt = false, have_data = false;
    const std::uint8_t* data = nullptr;
    std::size_t data_size = 0;
    std::size_t pos = 12;
    // Eight bytes must remain for a chunk's id and length, which also keeps avail from wrapping
    // below zero. The walk ends once both chunks are found, in either order.
    while (pos + 8 <= size && !(have_fmt && have_data)) {
        const std::uint8_t* id = b + pos;
        std::size_t len = le32(b + pos + 4);
        std::size_t body = pos + 8;
        std::size_t avail = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // Both the claimed length and the bytes really there must cover the 16 read below.
            if (len < 16 || avail < 16) {
                error = "fmt chunk too short";
                return false;
            }
            std::uint16_t tag = le16(b + body);
            out.channels = le16(b + body + 2);
            out.rate = int(le32(b + body + 4));
            out.bits = le16(b + body + 14);
            // An extensible header keeps the real format tag in the first two bytes of its
            // sub-format field, 24 bytes into the body.
            if (tag == format_extensible && len >= 40 && avail >= 40) tag = le16(b + body + 24);
            if (tag != format_pcm) {
                error = "not integer PCM (format " + std::to_string(tag) + ")";
                return false;
            }
            have_fmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Streaming writers that never come back to fix the size leave it
            // too big (often 0xFFFFFFFF): take what is there.
            data = b + body;
            data_size = len > avail ? avail : len;
            have_data = true;
        }
        // A chunk running past the end has nothing after it. Stopping here also keeps the next sum
        // from overflowing a 32-bit size_t.
        if (len > avail) break;
        // Chunks start on even offsets: a 5-byte body at 20 is followed by a pad byte, so the next
        // header is at 26.
        pos = body + len + (len & 1);
    }
    if (!have_fmt) {
        error = "no fmt chunk";
        return false;
    }
    if (!have_data) {
        error = "no data chunk";
        return false;
    }
    if (out.channels != 1 && out.channels != 2) {
        error = std::to_string(out.channels) + " channels (only mono and stereo)";
        return false;
    }
    if (out.bits != 8 && out.bits != 16) {
        error = std::to_string(out.bits) + "-bit samples (only 8 and 16)";
        return false;
    }
    if (out.rate <= 0 || out.rate > 384000) {
        error = "sample rate " + std::to_string(out.rate);
        return false;
    }
    std::size_t frame_bytes = std::size_t(out.channels) * std::size_t(out.bits / 8);
    // A partial last frame is dropped: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000.
    // The checks above keep frame_bytes from being zero.
    data_size -= data_size % frame_bytes;
    out.data.assign(data, data + data_size);
    return true;
}

bool load_wav(const std::string& path, pcm_sound& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open";
        return false;
    }
    // The extra parentheses keep this from being read as a function declaration. An empty file
    // gives size 0, which parse_wav rejects before touching the pointer.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return parse_wav(bytes.data(), bytes.size(), out, error);
}

}  // namespace plat
