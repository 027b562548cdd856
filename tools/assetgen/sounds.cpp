#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "loudness.h"
#include "synth.h"

namespace ag {

// The name is more than a label: it is also the output file's name, the random seed and the key to
// the loudness, so renaming a sound changes how it comes out. The table is built once and never
// altered, so pointers and references to its entries stay valid.
const std::vector<SoundDef>& sound_defs() {
    static const std::vector<SoundDef> defs = {
        {"cour_recre", snd_cour_recre, true},
        {"musique", snd_musique, true},
        {"snd_freinage_1", snd_freinage, true},
        {"clic_1", snd_clic_1, false},
        {"clic_2", snd_clic_2, false},
        {"snd_bruit_bois", snd_bruit_bois, false},
        {"step_1", snd_step_1, false},
        {"step_2", snd_step_2, false},
        {"step_3", snd_step_3, false},
        {"double_pas_1", snd_double_pas_1, false},
        {"double_pas_2", snd_double_pas_2, false},
        {"triple_pas", snd_triple_pas, false},
        {"snd_pas_releve", snd_pas_releve, false},
        {"tambourin_1", snd_tambourin_1, false},
        {"tambourin_2", snd_tambourin_2, false},
        {"tamboutin_3", snd_tambourin_3, false},
        {"snd_batterie", snd_batterie, false},
        {"snd_woosh", snd_woosh, false},
        {"snd_mort", snd_mort, false},
        {"snd_win_etoiles", snd_win_etoiles, false},
        {"snd_timbale_5", snd_timbale, false},
        {"snd_victoire", snd_victoire, false},
        {"snd_start", snd_start, false},
        {"fille_1", snd_fille_1, false},
        {"fille_2", snd_fille_2, false},
        {"fille_3", snd_fille_3, false},
        {"fille_4", snd_fille_4, false},
        {"fille_5", snd_fille_5, false},
        {"fille_6", snd_fille_6, false},
        {"fille_7", snd_fille_7, false},
    };
    return defs;
}

namespace {

// LUFS, momentary, and the highest sample (dBFS) of each kind of sound. The
// game's own gains come on top (steps and ambience are turned down when they
// play). The ceilings leave room for what sounds at once: the clicks and the
// wooden knock over the music, steps over the slide loop and the star and
// cloud fanfares, every one of which the game can stack in a frame or two.
struct level {
    const char* prefix;
    double lufs, ceiling_db;
};
constexpr level levels[] = {
    {"clic_", -24, -8},           {"snd_bruit_bois", -21, -8},  {"step_", -19.5, -7},        {"double_pas_", -20, -7},
    {"triple_pas", -25.5, -8},    {"snd_pas_releve", -25, -8},  {"snd_freinage_1", -25, -11}, {"tambour", -20, -6},
    {"tamboutin", -19.5, -6},     {"snd_batterie", -17, -3},    {"snd_woosh", -19, -6},      {"snd_mort", -17.5, -7},
    {"snd_win_etoiles", -21, -11}, {"snd_timbale_5", -23, -13}, {"snd_victoire", -19.5, -8}, {"snd_start", -19, -6},
    {"fille_", -17.5, -6.5},        {"cour_recre", -13, -6},      {"musique", -18, -1},
};
const level& level_of(const std::string& name) {
    static constexpr level fallback{"", -16, -1};
    for (const auto& l : levels)
        if (name.rfind(l.prefix, 0) == 0) return l;
    return fallback;
}

}  // namespace

double loudness_target(const std::string& name) { return level_of(name).lufs; }
double ceiling_db(const std::string& name) { return level_of(name).ceiling_db; }

// Exact match only; null when there is no such sound.
const SoundDef* find_sound(const std::string& name) {
    for (auto& d : sound_defs())
        if (name == d.name) return &d;
    return nullptr;
}

std::vector<std::int16_t> render_sound(const SoundDef& def) {
    Rng rng(name_seed(def.name));
    Buffer b = def.make(rng);
    // No DC: it would thump when the sound starts and stops.
    double mean = 0;
    for (float v : b) mean += v;
    if (!b.empty()) mean /= double(b.size());
    for (float& v : b) v -= float(mean);
    if (!def.loop) {
        std::size_t fin = std::min<std::size_t>(b.size() / 4, 44), fout = std::min<std::size_t>(b.size() / 4, 441);
        for (std::size_t i = 0; i < fin; ++i) b[i] *= float(i) / float(fin);
        for (std::size_t i = 0; i < fout; ++i) b[b.size() - 1 - i] *= float(i) / float(fout);
    }
    // Brought to the loudness of its kind, never above the ceiling.
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    const double lufs = momentary_lufs(b);
    float k = lufs > -150 ? float(std::pow(10.0, (loudness_target(def.name) - lufs) / 20)) : 0.0f;
    const float ceiling = float(std::pow(10.0, ceiling_db(def.name) / 20));
    if (peak * k > ceiling) k = ceiling / peak;
    std::vector<std::int16_t> pcm(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        pcm[i] = std::int16_t(std::clamp(std::lround(b[i] * k * 32767.0f), -32767l, 32767l));
    return pcm;
}

// Lays out a 44-byte header and then the samples. Numbers are written low byte first by shifting,
// so the bytes are the same whatever the machine's own order.
std::string wav_bytes(const std::vector<std::int16_t>& pcm) {
    std::string s;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 255);
    };
    auto u16 = [&](std::uint16_t v) {
        s += char(v & 255);
        s += char(v >> 8);
    };
    std::uint32_t data = std::uint32_t(pcm.size() * 2);
    s += "RIFF";
    // The size counts what follows this field: 100 samples make 200 bytes of data, 236 here and a
    // file of 244.
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, at two bytes a sample; the next two fields are bytes per sample frame and
    // bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    s += "data";
    u32(data);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (std::int16_t v : pcm) u16(std::uint16_t(v));
    return s;
}

bool write_wav(const std::string& path, const std::vector<std::int16_t>& pcm) {
    std::string bytes = wav_bytes(pcm);
    // Without binary mode, a sample byte equal to a newline would be expanded on Windows and shift
    // all that follows.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace ag
