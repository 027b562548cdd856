// The game on the null platform, as the benchmarks run it: the four stand-in
// backends and a session over them at a phone's display.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"

struct null_game {
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    std::unique_ptr<marelle::app::session> s;

    // A new session with these options, booted: what went wrong, or nothing.
    std::string boot(const marelle::app::options& o) {
        s = std::make_unique<marelle::app::session>(o, marelle::app::backends{&draw, &audio, &store, &services}, 720,
                                                    1280);
        return s->boot();
    }
};

// A hard run of level 29 played by the built-in player, headless, from the
// game screen; on this block order, or the level's own when none is given.
inline marelle::app::options hard_level_29(std::vector<int> blocks = {}) {
    marelle::app::options o;
    o.headless = true;
    o.autoplay = true;
    o.mode = "challenge";
    o.lvl = 29;
    o.difficulty = 2;
    o.screen = "game";
    o.blocks = std::move(blocks);
    return o;
}
