// The touch-script parser on any bytes: a script it takes, written back as
// JSON lines, reads back the same; one it refuses names the bad line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/input_script.h"
#include "engine/keys.h"

using marelle::app::input_script;

static void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "round trip broken: %s\n", what);
        std::abort();
    }
}

// Walks both scripts in step; the size check comes first because the loop tests only i against its
// end, and j would otherwise run past its own.
static bool same(const input_script& a, const input_script& b) {
    if (a.at_frame.size() != b.at_frame.size()) return false;
    for (auto i = a.at_frame.begin(), j = b.at_frame.begin(); i != a.at_frame.end(); ++i, ++j) {
        if (i->first != j->first || i->second.focus != j->second.focus) return false;
        if (i->second.keys != j->second.keys) return false;
        const auto &a_t = i->second.touch, &b_t = j->second.touch;
        if (a_t.has_value() != b_t.has_value()) return false;
        // Both sides lack touches here, so the frame matches and there is no list to dereference.
        if (!a_t) continue;
        if (a_t->size() != b_t->size()) return false;
        for (std::size_t k = 0; k < a_t->size(); ++k) {
            const auto &p = (*a_t)[k], &q = (*b_t)[k];
            if (p.finger != q.finger || p.x != q.x || p.y != q.y) return false;
        }
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    input_script script;
    // A refusal is a good outcome as long as its message starts with the script name and a colon;
    // rfind from position 0 tests just that prefix.
    if (auto err = marelle::app::parse_input_script(in, "fuzz.jsonl", script)) {
        check(err->rfind("fuzz.jsonl:", 0) == 0, "a refusal names the script and its line");
        return 0;
    }
    std::string text;
    for (const auto& [frame, line] : script.at_frame) {
        // One object holds a single "focus", so each value gets its own line, in order. Frame 5
        // with focus true then false, plus touches, becomes three lines, all with frame 5, which
        // the parser must gather into one entry again.
        for (bool focus : line.focus) text += nlohmann::json{{"frame", frame}, {"focus", focus}}.dump() + "\n";
        if (line.keys) {
            nlohmann::json k = nlohmann::json::array();
            for (int code : *line.keys) k.push_back(std::string(eng::key_name(code)));
            text += nlohmann::json{{"frame", frame}, {"keys", k}}.dump() + "\n";
        }
        // No touch list means no touch line, while an empty list still writes one with [], so that
        // same() finds it present on both sides.
        if (!line.touch) continue;
        nlohmann::json t = nlohmann::json::array();
        for (const auto& s : *line.touch) t.push_back({s.finger, s.x, s.y});
        text += nlohmann::json{{"frame", frame}, {"touch", t}}.dump() + "\n";
    }
    std::istringstream again(text);
    input_script back;
    // This parse must succeed before the comparison, since a refusal could leave back incomplete.
    check(!marelle::app::parse_input_script(again, "again.jsonl", back), "a written-back script is taken");
    check(same(script, back), "a written-back script reads the same");
    return 0;
}
