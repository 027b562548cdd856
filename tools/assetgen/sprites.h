// The list of every sprite the game names, and how each is drawn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "rng.h"

namespace ag {

using Frames = std::vector<Image>;
using DrawFn = void (*)(Frames&, Rng&);

struct SpriteDef {
    const char* name;
    int frames, w, h, ox, oy;
    bool precise;
    DrawFn draw;
};

const std::vector<SpriteDef>& sprite_defs();
const SpriteDef* find_sprite(const std::string& name);
Frames render_sprite(const SpriteDef& def);

// The horizontal strip the game loads.
std::vector<std::uint8_t> strip_rgba8(const Frames& frames, int w, int h);
// The collision mask file: header line, then one bit per pixel, MSB first.
std::string mask_file(const Frames& frames, int w, int h);
std::string manifest_line(const SpriteDef& d);

}  // namespace ag
