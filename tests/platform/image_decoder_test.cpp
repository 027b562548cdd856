// The image decoder's threads: a heap trim asked of them gives back the
// pages of blocks freed below the mmap threshold, which glibc otherwise
// keeps resident as long as a block above them lives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

namespace {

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

TEST(image_decoder, AHeapTrimGivesBackTheFreedPagesUnderALiveBlock) {
    plat::image_decoder decoder(1);
    // 24 MiB of blocks of 64 KiB (a small image's size), written so that
    // they are resident, and one block above them that stays.
    std::vector<char*> blocks;
    for (int i = 0; i < 384; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(64 * 1024)));
        for (int k = 0; k < 64 * 1024; k += 4096) blocks.back()[k] = 1;
    }
    char* above = static_cast<char*>(std::malloc(1024));
    above[0] = 1;
    for (char* b : blocks) std::free(b);
    const long before = resident_kib();
    ASSERT_GT(before, 0);
    decoder.trim_heap();
    long after = before;
    for (int i = 0; i < 200 && before - after < 12 * 1024; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        after = resident_kib();
    }
    EXPECT_GE(before - after, 12 * 1024) << "resident " << before << " KiB before the trim, " << after << " after";
    std::free(above);
}
#endif

}  // namespace
