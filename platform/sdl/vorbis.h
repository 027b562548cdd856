// Reading Ogg Vorbis files, decoded by stb_vorbis into 16-bit sample data.
#pragma once
#include <string>

#include "platform/sdl/wav.h"

namespace plat {

// Decodes a whole file. On failure returns false and says why in error.
bool load_vorbis(const std::string& path, pcm_sound& out, std::string& error);

}  // namespace plat
