// The command line of the game: how it is started, headless or in a window.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marelle::app {

struct screenshot_request {
    long frame;
    std::string path;
};

struct options {
    bool headless = false;
    bool interactive = false;
    bool autoplay = false;
    bool dev = false;
    bool stats = false;  // the frame-time report on stderr at the end
    std::optional<unsigned long long> seed;
    std::string data_dir;  // empty: the platform's per-user folder
    std::string screen;    // empty: the normal flow
    std::optional<std::string> mode;
    std::optional<int> lvl;
    std::optional<int> difficulty;
    std::vector<int> blocks;
    std::optional<long> frames;
    std::string input;
    std::string replay;  // a recorded run to play back
    std::string trace;
    std::string assets;  // empty: the folder the build made
    std::vector<screenshot_request> screenshots;
    int display_w = 0, display_h = 0;  // --display: the headless display's pixels; 0: 720 x 1280
    // For measuring how texts read: the texts of the screenshot frames, and
    // which layers the screenshots show ("all", "no-texts", "texts-only").
    std::string text_boxes;
    std::string layers = "all";
    // Headless: which images each screen drew, as the texture plan's table.
    std::string images_drawn;
    bool help = false;
    bool version = false;  // --version: print the game's version and stop
    bool print_blocks = false;
};

// Parses argv; on a bad command line returns the message to show (exit status 2).
std::optional<std::string> parse_options(int argc, char** argv, options& out);
// Checks what needs the game's tables (screens, blocks); a message when wrong.
std::optional<std::string> check_options(const options& o);
const char* usage();

}  // namespace marelle::app
