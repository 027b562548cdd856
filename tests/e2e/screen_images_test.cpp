// The table of which images each screen draws is what playing every screen
// gives today: a screen that draws a new image without the table being made
// again (tools/screen_images.py) would decode it in the frame that first
// draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/shell_command.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(screen_images, TheTableIsWhatPlayingEveryScreenGives) {
    const fs::path d = marelle::test::fresh_temp_dir("marelle-screen-images-test");
    const fs::path made = d / "screen_images.txt";
    const auto [status, out] = marelle::test::run_command("python3 " MARELLE_SOURCE_DIR "/tools/screen_images.py " MARELLE_BINARY
                                                          " " + made.string() + " 2>&1");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(read(made), read(fs::path(MARELLE_SOURCE_DIR) / "assets" / "screen_images.txt"))
        << "run: tools/screen_images.py build/app/marelle";
    fs::remove_all(d);
}

}  // namespace
