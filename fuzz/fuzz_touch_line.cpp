// The interactive input on any bytes: lines are cut at the bound, a line it
// takes, written back, reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/input_script.h"
#include "engine/keys.h"

namespace app = marelle::app;

// abort() ends the process, which is how the fuzzer learns that this input failed; unlike assert,
// it also works with NDEBUG defined.
static void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "round trip broken: %s\n", what);
        std::abort();
    }
}

// Each line goes through two parsers in turn: the whole interactive line first, then touches
// alone. Both return something true on refusal, so a negated call means the line was taken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    bool too_long = false;
    while (app::read_line(in, line, too_long)) {
        check(line.size() <= app::max_line_bytes && line.find('\n') == std::string::npos, "one bounded line");
        // The whole interactive line (touches, focus) comes back the same.
        app::script_line whole;
        if (!app::parse_input_line(line, whole)) {
            nlohmann::json j = nlohmann::json::object();
            // Only the last focus value is written, so a line that yielded two would fail the
            // comparison below.
            if (!whole.focus.empty()) j["focus"] = bool(whole.focus.back());
            // An empty touch list is still written, as [], because present and absent must stay
            // distinct.
            if (whole.touch) {
                nlohmann::json t = nlohmann::json::array();
                for (const auto& s : *whole.touch) t.push_back({s.finger, s.x, s.y});
                j["touch"] = t;
            }
            if (whole.keys) {
                nlohmann::json k = nlohmann::json::array();
                for (int code : *whole.keys) k.push_back(std::string(eng::key_name(code)));
                j["keys"] = k;
            }
            app::script_line back;
            check(!app::parse_input_line(j.dump(), back), "a written-back interactive line is taken");
            // Only the presence of touches is compared here; their fingers and coordinates are
            // compared below, for lines the touch parser takes too.
            check(back.focus == whole.focus && back.touch.has_value() == whole.touch.has_value(),
                  "the same focus and touches");
            check(back.keys == whole.keys, "the same keys");
        }
        app::touch_set touches;
        if (app::parse_touch_line(line, touches)) continue;
        check(touches.size() <= 4 * 1024, "touches of one line");
        nlohmann::json t = nlohmann::json::array();
        for (const auto& s : touches) {
            check(s.finger >= 0 && s.finger <= 3, "a finger number");
            t.push_back({s.finger, s.x, s.y});
        }
        app::touch_set back;
        // The inner pair starts with a string, so the braces build an object with the key "touch",
        // not an array.
        check(!app::parse_touch_line(nlohmann::json{{"touch", t}}.dump(), back), "a written-back line is taken");
        check(back.size() == touches.size(), "as many touches");
        // Exact == holds because dump() writes enough digits to restore a finite double; the size
        // check above keeps touches[k] in range.
        for (std::size_t k = 0; k < back.size(); ++k)
            check(back[k].finger == touches[k].finger && back[k].x == touches[k].x && back[k].y == touches[k].y,
                  "the same touches");
    }
    return 0;
}
