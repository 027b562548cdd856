// Each frame's opaque bounds: the asset tool writes them after the mask bits
// and the loader takes them as written; without them, or with bounds that do
// not fit the image, the loader finds them from the bits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sprites.h"

namespace fs = std::filesystem;

namespace {

bool same(const eng::sprite::bounds& a, const eng::sprite::bounds& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(sprite_bounds, the_written_bounds_of_every_game_image_are_those_of_its_mask) {
    eng::sprite_registry r;
    ASSERT_EQ(r.load(MARELLE_ASSET_DIR, nullptr), "");
    ASSERT_GT(r.size(), 0u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        eng::sprite scanned = r.get(static_cast<int>(i));
        eng::compute_bounds(scanned);
        const auto& loaded = r.get(static_cast<int>(i)).frame_bounds;
        ASSERT_EQ(loaded.size(), scanned.frame_bounds.size()) << scanned.name;
        for (std::size_t f = 0; f < loaded.size(); ++f)
            EXPECT_TRUE(same(loaded[f], scanned.frame_bounds[f])) << scanned.name << " frame " << f;
    }
}

TEST(sprite_bounds, missing_or_impossible_bounds_are_found_from_the_bits) {
    const fs::path dir = fs::temp_directory_path() / ("marelle-bounds-" + std::to_string(getpid()));
    fs::create_directories(dir / "sprites");
    // 8 x 2 pixels, one frame: bits in row 1, columns 2 to 5.
    const std::string bits = std::string("\x00\x3c", 2);
    struct case_ {
        const char* name;
        std::string tail;
        eng::sprite::bounds want;
    } cases[] = {
        {"written", "BOUNDS\n0 0 7 1\n", {0, 0, 7, 1}},  // taken as written, not scanned
        {"absent", "", {2, 1, 5, 1}},
        {"outside the image", "BOUNDS\n0 0 8 1\n", {2, 1, 5, 1}},
        {"cut short", "BOUNDS\n0 0 7\n", {2, 1, 5, 1}},
        {"not bounds", "JUNK 1 2 3 4\n", {2, 1, 5, 1}},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "sprites.txt") << "spr 1 8 2 0 0 precise\n";
        std::ofstream(dir / "sprites" / "spr.mask", std::ios::binary) << "MASK 8 2 1\n" << bits << c.tail;
        eng::sprite_registry r;
        ASSERT_EQ(r.load(dir.string(), nullptr), "") << c.name;
        const auto& b = r.get(r.find("spr")).frame_bounds;
        ASSERT_EQ(b.size(), 1u) << c.name;
        EXPECT_TRUE(same(b[0], c.want)) << c.name << ": " << b[0].left << " " << b[0].top << " " << b[0].right << " "
                                        << b[0].bottom;
    }
    fs::remove_all(dir);
}

}  // namespace
