// A window's image decoding: every image of the game decoded to the pixels
// the page's decoder (stb_image) gives, and a broken file to nothing; the
// decoder's heap trim gives back the pages of blocks freed below the
// mmap threshold, which glibc otherwise keeps resident while a live block
// lies above them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/sdl/image_decoder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARELLE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MARELLE_ASAN 1
#endif

namespace fs = std::filesystem;

namespace {

TEST(image_decoder, DecodesEveryImageOfTheGameAsThePageDoes) {
    int images = 0;
    for (const auto& e : fs::recursive_directory_iterator(MARELLE_ASSET_DIR)) {
        if (e.path().extension() != ".png") continue;
        const std::string path = e.path().string();
        const plat::rgba_image ours = plat::decode_png(path);
        int w = 0, h = 0, n = 0;
        stbi_uc* page = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(page, nullptr) << path;
        ASSERT_FALSE(ours.empty()) << path;
        EXPECT_EQ(ours.w, w) << path;
        EXPECT_EQ(ours.h, h) << path;
        if (ours.w == w && ours.h == h)
            EXPECT_EQ(std::memcmp(ours.pixels.get(), page, ours.bytes()), 0) << path << ": other pixels";
        stbi_image_free(page);
        ++images;
    }
    EXPECT_GT(images, 50) << "the game's images in " MARELLE_ASSET_DIR;

    // A missing file, and one cut short after its header.
    EXPECT_TRUE(plat::decode_png((fs::temp_directory_path() / "marelle-no-such-image.png").string()).empty());
    const fs::path cut = fs::temp_directory_path() / "marelle-cut-image.png";
    {
        std::ifstream in(fs::path(MARELLE_ASSET_DIR) / "sprites" / "spr_fond.png", std::ios::binary);
        std::vector<char> bytes(4096);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        std::ofstream(cut, std::ios::binary).write(bytes.data(), in.gcount());
    }
    EXPECT_TRUE(plat::decode_png(cut.string()).empty());
    fs::remove(cut);
}

// glibc's own heap (a sanitizer's allocator keeps freed blocks on purpose).
#if defined(__GLIBC__) && !defined(MARELLE_ASAN)
long resident_kib() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident * 4;
}

TEST(image_decoder, AHeapTrimGivesBackThePagesOfFreedBlocks) {
    plat::image_decoder decoder(1);
    // As a window sets it; and free() itself never gives the heap's top back
    // here, as it cannot when a live block lies above the freed ones.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // 24 MiB of blocks of 64 KiB (a small image's size), written so that
    // they are resident, then freed.
    std::vector<char*> blocks;
    for (int i = 0; i < 384; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(64 * 1024)));
        for (int k = 0; k < 64 * 1024; k += 4096) blocks.back()[k] = 1;
    }
    for (char* b : blocks) std::free(b);
    const long before = resident_kib();
    ASSERT_GT(before, 0);
    decoder.trim_heap();
    long after = before;
    for (int i = 0; i < 200 && before - after < 12 * 1024; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        after = resident_kib();
    }
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    EXPECT_GE(before - after, 12 * 1024) << "resident " << before << " KiB before the trim, " << after << " after";
}
#endif

}  // namespace
