// The pages mapped at start-up: the program's static data is in memory after
// it, without having been written.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/early_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace {

// Never touched by the test: only the start-up mapping can bring it in.
char untouched[64 * 1024];

TEST(early_pages, the_program_s_code_and_untouched_static_data_are_mapped) {
    const plat::early_pages got = plat::map_early_pages();
    if (got.error == EINVAL) GTEST_SKIP() << "this kernel maps no pages ahead (before Linux 5.14)";
    EXPECT_EQ(got.error, 0);
    EXPECT_GT(got.code_bytes, 0u);
    EXPECT_GE(got.data_bytes, sizeof untouched);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(untouched) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(untouched) + sizeof untouched) & ~(page - 1);
    std::vector<unsigned char> in((to - from) / page);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(from), to - from, in.data()), 0);
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_TRUE(in[i] & 1) << "page " << i << " of the untouched data";
}

}  // namespace
#endif
