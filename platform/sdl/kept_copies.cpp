/*
 * Looks up, admits and evicts copies by key. On a miss the drawing code asks asked_before()
 * whether the draw is recurring, calls make_room(), and only then hands a finished texture to
 * keep(), which does not check the budget itself. bytes_ follows every insertion and removal, and
 * frame_ serves as the clock for both eviction and idling. end_frame() advances that clock and
 * turns this frame's table of asked draws into the previous one's.
 */
#include "platform/sdl/kept_copies.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace plat {

std::uint64_t copy_key::hash() const {
    // FNV-1a over the fields; never 0, which marks an empty slot.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // Each int passes through uint32 so that a negative one cannot spread its sign bits over its
    // neighbour. Flip 1 with alpha 255 gives a low half of 0x1ff.
    mix(std::uint64_t(std::uint32_t(texture)) << 32 | std::uint32_t(flip) << 8 | std::uint32_t(alpha));
    mix(std::uint64_t(std::uint32_t(sx)) << 32 | std::uint32_t(sy));
    mix(std::uint64_t(std::uint32_t(sw)) << 32 | std::uint32_t(sh));
    mix(std::uint64_t(std::uint32_t(w)) << 32 | std::uint32_t(h));
    mix(std::uint64_t(std::uint32_t(ox)) << 32 | std::uint32_t(oy));
    mix(std::uint32_t(turn));
    mix(colour);
    return h ? h : 1;
}

kept_copy* kept_copies::find(const copy_key& k) {
    auto it = copies_.find(k);
    if (it == copies_.end()) return nullptr;
    // The mark also shields the copy from make_room() for the rest of this frame.
    it->second.drawn = frame_;
    return &it->second;
}

// A draw first asked for in frame 5 gets 0 and stores 1; in frame 6 it gets 1 and stores 2. Asking
// again within a frame changes nothing, and a frame without asking starts the count over.
int kept_copies::asked_before(const copy_key& k) {
    const std::uint64_t h = k.hash();
    int before = 0;
    // A draw is remembered within a few probes of its slot, or not at all:
    // looking further would only walk a crowded table for nothing.
    for (std::size_t i = h % slots, n = 0; n < max_probes && asked_last_[i].hash; i = (i + 1) % slots, ++n)
        if (asked_last_[i].hash == h) {
            before = asked_last_[i].frames;
            break;
        }
    // A few probes at most: a frame with more draws than slots makes fewer copies.
    for (std::size_t i = h % slots, n = 0; n < max_probes; i = (i + 1) % slots, ++n) {
        if (asked_now_[i].hash == h) break;
        if (asked_now_[i].hash == 0) {
            asked_now_[i] = {h, before + 1};
            break;
        }
    }
    return before;
}

bool kept_copies::make_room(std::size_t bytes) {
    if (bytes > budget_) return false;
    while (bytes_ + bytes > budget_) {
        auto oldest = copies_.end();
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (it->second.drawn < frame_ && (oldest == copies_.end() || it->second.drawn < oldest->second.drawn))
                oldest = it;
        // Every copy left was drawn in this frame. Those dropped on the way here stay dropped.
        if (oldest == copies_.end()) return false;
        drop(oldest);
    }
    return true;
}

// The pointer stays good while other copies come and go, since the map's nodes do not move; it
// ends with its own copy.
kept_copy* kept_copies::keep(const copy_key& k, SDL_Texture* t, std::size_t bytes, bool opaque) {
    auto [it, fresh] = copies_.try_emplace(k);
    if (!fresh && it->second.t) {
        SDL_DestroyTexture(it->second.t);
        bytes_ -= it->second.bytes;
    }
    it->second = kept_copy{};
    it->second.t = t;
    it->second.bytes = bytes;
    it->second.drawn = frame_;
    it->second.opaque = opaque;
    bytes_ += bytes;
    peak_ = std::max(peak_, bytes_);
    ++made_;
    return &it->second;
}

void kept_copies::drop(std::unordered_map<copy_key, kept_copy, hasher>::iterator it) {
    if (it->second.t) SDL_DestroyTexture(it->second.t);
    bytes_ -= it->second.bytes;
    copies_.erase(it);
}

void kept_copies::drop(const copy_key& k) {
    if (auto it = copies_.find(k); it != copies_.end()) drop(it);
}

void kept_copies::drop_texture(int texture) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        // Taken first, because drop() invalidates the iterator it is given.
        auto next = std::next(it);
        if (it->first.texture == texture) drop(it);
        it = next;
    }
}

void kept_copies::end_frame() {
    asked_last_ = asked_now_;
    asked_now_.fill({});
    ++frame_;
    // Looking for idle copies every few frames is often enough.
    if (frame_ % 8 != 0) return;
    // A copy last drawn in frame 1 goes at frame 32 (31 > 30); one drawn in frame 2 is only 30 old
    // then and stays until frame 40.
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (frame_ - it->second.drawn > idle_frames) drop(it);
        it = next;
    }
}

void kept_copies::clear() {
    for (auto& [k, c] : copies_)
        if (c.t) SDL_DestroyTexture(c.t);
    copies_.clear();
    bytes_ = 0;
    asked_now_.fill({});
    asked_last_.fill({});
}

}  // namespace plat
