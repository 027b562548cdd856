/*
 * Turns the command line into an options struct in one pass over argv. A flag that takes a value
 * pulls it in through the need lambda, numbers go through to_long, and the value is tested before
 * it is stored. The first bad argument ends the pass with a message, so the struct may by then be
 * half filled and must not be used. The clashes with --replay are looked at after the pass, and
 * check_options is a second, separate step on the finished struct.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "game/words.h"
#include "levels/bloc.h"

namespace marelle::app {

const char* usage() {
    return "usage: marelle [--headless] [--seed N] [--data-dir DIR] [--screen NAME] [--mode normal|child|challenge]\n"
           "               [--lvl 1..29] [--difficulty 0|1|2] [--blocks N,N,...] [--frames N] [--input FILE]\n"
           "               [--interactive] [--trace FILE] [--screenshot F:PATH]... [--autoplay] [--dev]\n"
           "               [--assets DIR] [--print-blocks] [--stats] [--replay FILE] [--display WxH]\n"
           "               [--text-boxes FILE] [--layers all|no-texts|texts-only] [--images-drawn FILE]\n"
           "               [--version]\n";
}

// Takes the whole string or nothing: "12x" stops strtol at the x, and a string without digits
// leaves end at its first character, so both are refused. The empty string is turned away first,
// since end would then sit on the terminator and it would pass as 0. errno is cleared because
// strtol sets it on overflow but never resets it. On failure out keeps its old value.
static bool to_long(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

std::optional<std::string> parse_options(int argc, char** argv, options& o) {
    // Moves i on past the value, so the main loop does not read it again as a flag. The next
    // argument is taken whatever it looks like, which lets "--frames -5" reach the range check and
    // get its own message.
    auto need = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) return std::nullopt;
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() { return need(i, a); };
        long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--interactive") o.interactive = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--print-blocks") o.print_blocks = true;
        else if (a == "--seed" || a == "--lvl" || a == "--difficulty" || a == "--frames") {
            auto v = value();
            if (!v) return a + " needs a value";
            if (!to_long(*v, n)) return a + ": not a whole number: " + *v;
            if (a == "--seed") {
                if (n < 0) return "--seed: must not be negative: " + *v;
                // The number came through a long, so the largest seed the command line can give is
                // the largest long.
                o.seed = static_cast<unsigned long long>(n);
            } else if (a == "--lvl") {
                if (n < 1 || n > 29) return "--lvl: no such level: " + *v + " (levels are 1 to 29)";
                o.lvl = static_cast<int>(n);
            } else if (a == "--difficulty") {
                if (n < 0 || n > 2) return "--difficulty: must be 0, 1 or 2: " + *v;
                o.difficulty = static_cast<int>(n);
            } else {
                if (n < 0) return "--frames: must not be negative: " + *v;
                o.frames = n;
            }
        } else if (a == "--mode") {
            auto v = value();
            if (!v) return a + " needs a value";
            // The mode stays a text in the options; parse_mode serves here just to refuse an
            // unknown word early.
            if (!parse_mode(*v)) return "--mode: no such mode: " + *v + " (normal, child or challenge)";
            o.mode = *v;
        } else if (a == "--screen" || a == "--data-dir" || a == "--input" || a == "--trace" || a == "--assets" ||
                   a == "--replay" || a == "--text-boxes" || a == "--layers" || a == "--images-drawn") {
            auto v = value();
            // An empty value is refused because an empty string in these options means that the
            // flag was not given.
            if (!v || v->empty()) return a + " needs a value";
            if (a == "--screen") o.screen = *v;
            else if (a == "--data-dir") o.data_dir = *v;
            else if (a == "--input") o.input = *v;
            else if (a == "--trace") o.trace = *v;
            else if (a == "--replay") o.replay = *v;
            else if (a == "--text-boxes") o.text_boxes = *v;
            else if (a == "--images-drawn") o.images_drawn = *v;
            else if (a == "--layers") {
                // --assets is the one flag of this group that the chain does not name, so it falls
                // to the last else. A flag added to the group needs its own line here, or its
                // value would land in o.assets.
                if (*v != "all" && *v != "no-texts" && *v != "texts-only")
                    return "--layers: all, no-texts or texts-only, not " + *v;
                o.layers = *v;
            }
            else o.assets = *v;
        } else if (a == "--blocks") {
            auto v = value();
            if (!v) return a + " needs a value";
            // A second --blocks replaces the first list, whereas each --screenshot adds to the
            // requests before it.
            o.blocks.clear();
            std::string item;
            // k runs one past the end so that the last item is closed as if by a comma: "3,7"
            // stores 3 at k = 1 and 7 at k = 3. An empty item, as in "3,,7" or after a trailing
            // comma, is refused by to_long.
            for (std::size_t k = 0; k <= v->size(); ++k) {
                if (k == v->size() || (*v)[k] == ',') {
                    if (!to_long(item, n)) return "--blocks: not a block number: '" + item + "'";
                    // Checked here, before the cast: 4294967297 would otherwise wrap to block 1.
                    if (n < 0 || n > std::numeric_limits<int>::max() || !bloc_defined(static_cast<int>(n)))
                        return "--blocks: the catalogue has no block " + item;
                    o.blocks.push_back(static_cast<int>(n));
                    item.clear();
                } else {
                    item += (*v)[k];
                }
            }
        } else if (a == "--screenshot") {
            auto v = value();
            if (!v) return a + " needs a value";
            auto colon = v->find(':');
            // Split at the first colon, so the path may hold others: "120:a:b.png" is frame 120
            // and path "a:b.png".
            if (colon == std::string::npos || !to_long(v->substr(0, colon), n) || n < 0 || colon + 1 >= v->size())
                return "--screenshot: expected FRAME:PATH, got " + *v;
            o.screenshots.push_back({n, v->substr(colon + 1)});
        } else if (a == "--display") {
            // The headless display's size in pixels, for the game's pictures at other shapes.
            auto v = value();
            if (!v) return a + " needs a value";
            const auto x = v->find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !to_long(v->substr(0, x), w) || !to_long(v->substr(x + 1), h) || w < 16 ||
                h < 16 || w > 8192 || h > 8192)
                return "--display: expected WIDTHxHEIGHT in pixels, 16 to 8192 each, got " + *v;
            o.display_w = int(w);
            o.display_h = int(h);
        } else {
            return "unknown option: " + a;
        }
    }
    // Done after the loop, so that the order of the flags does not matter.
    if (!o.replay.empty()) {
        // A replay plays its run as it was recorded: nothing else may steer it.
        const std::pair<bool, const char*> steering[] = {
            {!o.input.empty(), "--input"},    {o.interactive, "--interactive"}, {o.autoplay, "--autoplay"},
            {!o.screen.empty(), "--screen"},  {o.mode.has_value(), "--mode"},   {o.lvl.has_value(), "--lvl"},
            {o.difficulty.has_value(), "--difficulty"}, {!o.blocks.empty(), "--blocks"}, {o.seed.has_value(), "--seed"},
            {o.dev, "--dev"}, {o.display_w > 0, "--display"}};
        for (const auto& [given, flag] : steering)
            if (given) return std::string("--replay plays a recorded run as it was: it takes no ") + flag;
    }
    return std::nullopt;
}

std::optional<std::string> check_options(const options& o) {
    if (o.trace == "-" && o.interactive) return "--trace -: the standard output carries the interactive state";
    for (int b : o.blocks)
        if (!bloc_defined(b)) return "--blocks: the catalogue has no block " + std::to_string(b);
    return std::nullopt;
}

}  // namespace marelle::app
