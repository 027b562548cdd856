/*
 * Reads the text of a recorded run into a replay_run, one JSON object to a line: a header, then
 * lines of fingers, focus changes and steps, then an end line. parse_replay cuts the lines, keeps
 * their order and puts the line number before each message about a line. parse_header checks the
 * start conditions, and to_touch packs a line's fingers into bit masks. Fields are read through
 * reader, which remembers the first error, so its callers must look at err before trusting a
 * value.
 */
#include "app/replay_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "engine/random.h"
#include "levels/bloc.h"

namespace marelle::app {

namespace {

using json = nlohmann::json;

// The longest line a replay holds: its header (a random state of a few
// kilobytes and a block order) is the longest by far.
constexpr std::size_t max_replay_line = 64 * 1024;
// A run longer than this many frames (more than four days) is no real run.
constexpr long max_frame = 24'000'000;
// The limit on a line bites first: 64 KiB hold at most some 32,000 numbers with their commas.
constexpr std::size_t max_blocks = 100'000;
// Stored numbers are kept as read, as the progress file keeps them, but only
// ordinary ones.
constexpr double max_number = 1e9;
// A display larger than this is none a phone or a desktop has (and a
// screenshot of a playback is drawn at this size at most).
constexpr long long max_display = 4096;

// Reads typed fields of one object and keeps the first error. After an error need returns null, so
// later reads by key fall through to harmless defaults and the first message survives. That lets a
// caller read several fields in a row and test err once. It holds j by reference, so the object
// must outlive it.
struct reader {
    const json& j;
    std::optional<std::string> err;

    // The key is looked for first because the const operator[] of the JSON library must not be
    // used on a missing key.
    const json* need(const char* k) {
        if (err) return nullptr;
        if (!j.contains(k)) {
            err = std::string("missing \"") + k + "\"";
            return nullptr;
        }
        return &j[k];
    }
    void fail(const char* k, const char* what) {
        if (!err) err = std::string("\"") + k + "\" " + what;
    }
    // Gives lo on any error, a value within the range, so the callers' casts to int hold even
    // before err is looked at. A number written 3.0 is a float to the JSON library and is refused.
    long whole(const char* k, long lo, long hi) {
        const json* v = need(k);
        if (!v) return lo;
        if (!v->is_number_integer()) return fail(k, "must be a whole number"), lo;
        const long long n = v->get<long long>();
        if (n < lo || n > hi) {
            err = std::string("\"") + k + "\" must be " + std::to_string(lo) + " to " + std::to_string(hi);
            return lo;
        }
        return static_cast<long>(n);
    }
    double number(const json& v, const char* k) {
        if (!v.is_number()) return fail(k, "must be a number"), 0.0;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > max_number) return fail(k, "is out of range"), 0.0;
        return d;
    }
    double number(const char* k) {
        const json* v = need(k);
        return v ? number(*v, k) : 0.0;
    }
    std::string text(const char* k, std::size_t longest) {
        const json* v = need(k);
        if (!v) return {};
        if (!v->is_string()) return fail(k, "must be a text"), std::string();
        std::string s = v->get<std::string>();
        // The limit counts bytes, not characters.
        if (s.size() > longest) return fail(k, "is too long"), std::string();
        return s;
    }
    bool flag(const char* k) {
        const json* v = need(k);
        if (!v) return false;
        if (!v->is_boolean()) return fail(k, "must be true or false"), false;
        return v->get<bool>();
    }
    template <std::size_t N>
    void levels(const char* k, std::array<double, N>& out) {
        // The file lists levels from 1 while the array is indexed by level, so slot 0 is set to 0
        // and the list is one shorter: with N = 30 it must hold 29 numbers, the first going to
        // out[1].
        const json* v = need(k);
        if (!v) return;
        if (!v->is_array() || v->size() != N - 1) {
            err = std::string("\"") + k + "\" must list " + std::to_string(N - 1) + " levels";
            return;
        }
        out[0] = 0;
        for (std::size_t i = 1; i < N && !err; ++i) out[i] = number((*v)[i - 1], k);
    }
};

std::optional<std::string> parse_header(const json& j, replay_header& h) {
    if (!j.is_object()) return "the first line is no replay header";
    if (!j.contains("replay") || j["replay"] != "marelle") return "the first line is no replay header";
    reader r{j, std::nullopt};
    const long format = r.whole("format", 0, 1000000);
    // err is tested first, since a missing format also comes back as 0 and would be reported as
    // format 0. The format is settled before the other fields, so a file of another format is told
    // as such and not as one with bad fields.
    if (!r.err && format != 1)
        return "a replay of format " + std::to_string(format) + ", which this version of the game cannot read";
    h.version = r.text("version", 64);
    if (!r.err) {
        const json* s = r.need("seed");
        // Not read with whole(), whose long cannot hold the upper half of the unsigned 64-bit
        // seeds.
        if (s && !s->is_number_unsigned()) r.fail("seed", "must be a whole number from 0");
        else if (s) h.seed = s->get<unsigned long long>();
    }
    const std::string mode = r.text("mode", 16);
    // After an error mode is empty, and parse_mode's complaint would hide the real one. The same
    // holds for langue below.
    if (!r.err) {
        auto m = parse_mode(mode);
        if (!m) return "\"mode\" must be normal, child or challenge";
        h.mode = *m;
    }
    h.lvl = static_cast<int>(r.whole("lvl", 1, etat_global::levels));
    h.difficulty = r.number("difficulty");
    const std::string langue = r.text("langue", 16);
    if (!r.err) {
        auto l = parse_langue(langue);
        if (!l) return "\"langue\" must be francais, anglais, chinois or rien";
        h.langue = *l;
    }
    h.premiere_partie = static_cast<int>(r.whole("premiere_partie", 0, 1));
    h.derniere_partie_perdu = static_cast<int>(r.whole("derniere_partie_perdu", 0, 1));
    h.challenge_level_unlock = r.number("challenge_level_unlock");
    h.animatique = static_cast<int>(r.whole("animatique", 0, 1));
    h.score_child_max = r.number("score_child_max");
    r.levels("score_max", h.score_max);
    r.levels("nbre_etoiles", h.nbre_etoiles);
    h.dev = r.flag("dev");
    // need gives null after an earlier error, so this block is skipped and that error is returned
    // near the end.
    if (const json* d = r.need("display")) {
        if (!d->is_array() || d->size() != 2 || !(*d)[0].is_number_integer() || !(*d)[1].is_number_integer())
            return "\"display\" must be [width, height]";
        const long long w = (*d)[0].get<long long>(), hh = (*d)[1].get<long long>();
        if (w < 1 || w > max_display || hh < 1 || hh > max_display)
            return "\"display\" must be 1 to " + std::to_string(max_display) + " pixels each way";
        h.display_w = static_cast<int>(w);
        h.display_h = static_cast<int>(hh);
    }
    h.forced_order = r.flag("forced_order");
    if (const json* b = r.need("blocks")) {
        if (!b->is_array() || b->empty() || b->size() > max_blocks) return "\"blocks\" must be a list of blocks";
        h.blocks.clear();
        for (const auto& v : *b) {
            if (!v.is_number_integer()) return "\"blocks\" must be a list of block numbers";
            const long long n = v.get<long long>();
            // The range is tested before the cast to int, so a huge number cannot turn into the
            // number of a real block.
            if (n < 0 || n > 100000 || !bloc_defined(static_cast<int>(n)))
                return "the block catalogue has no block " + std::to_string(n) +
                       " (the replay was recorded by version " + h.version + ")";
            h.blocks.push_back(static_cast<int>(n));
        }
    }
    h.random_state = r.text("random", 16 * 1024);
    if (r.err) return r.err;
    // The state is tried on a generator that is then thrown away, so a bad one is refused while
    // loading. This comes after the test of r.err, as random_state is empty when reading failed.
    eng::random_gen check;
    if (!check.set_state(h.random_state)) return "\"random\" is no state of the game's random generator";
    return std::nullopt;
}

// The fingers of one line, as the recorder writes them: each finger at most
// once down, at most once lifted, and at one place when both.
std::optional<std::string> to_touch(long frame, const touch_set& t, replay_touch& out) {
    out = {};
    out.frame = frame;
    for (const auto& s : t) {
        if (!std::isfinite(s.x) || !std::isfinite(s.y)) return "a finger's place must be an ordinary number";
        // One bit for each finger: finger 3 gives 8. The masks have eight bits, so the finger's
        // number must be 0 to 7 on entry.
        const auto bit = static_cast<std::uint8_t>(1u << s.finger);
        const auto k = static_cast<std::size_t>(s.finger);
        std::uint8_t& mask = s.lift ? out.lifted : out.held;
        if (mask & bit) return "finger " + std::to_string(s.finger) + " is listed twice";
        // A finger may be both lifted and down on one line, but the two share a single x and y
        // slot, so their places must be exactly equal.
        const bool other = ((s.lift ? out.held : out.lifted) & bit) != 0;
        if (other && (out.x[k] != s.x || out.y[k] != s.y))
            return "finger " + std::to_string(s.finger) + " is lifted and down at two places";
        mask |= bit;
        out.x[k] = s.x;
        out.y[k] = s.y;
    }
    return std::nullopt;
}

}  // namespace

// Returns nothing on success. On an error out holds what was read up to there and must not be
// played.
std::optional<std::string> parse_replay(const std::string& text, replay_run& out) {
    out = {};
    if (text.empty()) return "an empty file, no replay";
    std::size_t pos = 0;
    long lineno = 0;
    bool ended = false, have_header = false;
    // Starting from -1 lets the first line be at frame 0. Each kind has its own order: a step at
    // frame 11 may follow fingers at frame 12.
    long last_touch = -1, last_step = -1, last_focus = -1;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        // Copies at most one byte over the limit, so a huge line is not duplicated just to be
        // refused.
        std::string line = text.substr(pos, std::min(nl - pos, max_replay_line + 1));
        const bool too_long = nl - pos > max_replay_line;
        pos = nl + 1;
        ++lineno;
        const std::string where = "line " + std::to_string(lineno) + ": ";
        if (too_long) return where + "a line longer than " + std::to_string(max_replay_line) + " bytes";
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped, even after the end line, but still counted, so that the numbers
        // in messages match the file.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (ended) return where + "a line after the end line";
        // With false as its last argument the parser gives a discarded value for bad JSON instead
        // of throwing.
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return where + "not a JSON object";
        if (!have_header) {
            if (auto err = parse_header(j, out.header)) return where + *err;
            have_header = true;
            continue;
        }
        reader r{j, std::nullopt};
        const long frame = r.whole("frame", 0, max_frame);
        if (r.err) return where + *r.err;
        if (j.contains("touch") || j.contains("focus") || j.contains("keys")) {
            script_line l;
            // The raw line is parsed again by the input script's own reader, so fingers, focus and
            // keys follow one syntax in both kinds of file.
            if (auto err = parse_input_line(line, l)) return where + *err;
            for (bool focused : l.focus) {
                if (frame < last_focus) return where + "the focus changes must come in the order of their frames";
                out.focus.push_back({frame, focused});
                last_focus = frame;
            }
            if (l.keys && !l.touch) return where + "keys are recorded on a line of fingers";
            if (l.touch) {
                // Strictly growing, one line of fingers to a frame, whereas focus changes and
                // steps may share a frame: fingers at 10 and 10 are refused, steps at 10 and 10
                // are taken.
                if (frame <= last_touch) return where + "the frames of the fingers must grow from line to line";
                replay_touch rt;
                if (auto err = to_touch(frame, *l.touch, rt)) return where + *err;
                if (l.keys) {
                    rt.keys_changed = true;
                    rt.keys = std::move(*l.keys);
                }
                out.touches.push_back(rt);
                last_touch = frame;
            }
        } else if (j.contains("step")) {
            replay_step st;
            st.frame = frame;
            st.ligne = static_cast<int>(r.whole("step", 0, max_frame));
            st.score = r.number("score");
            if (r.err) return where + *r.err;
            if (frame < last_step) return where + "the steps must come in the order of their frames";
            out.steps.push_back(st);
            last_step = frame;
        } else if (j.contains("end")) {
            const std::string kind = r.text("end", 16);
            if (r.err) return where + *r.err;
            auto k = parse_run_end(kind);
            if (!k) return where + "\"end\" must be lose, cloud, left or stopped";
            out.end.kind = *k;
            out.end.frame = frame;
            // The code is required for a lost run; for the other ends it is not read and stays -1.
            out.end.code = *k == run_end_kind::lose ? static_cast<int>(r.whole("code", 0, 6)) : -1;
            out.end.score = r.number("score");
            if (r.err) return where + *r.err;
            // All three are compared because the kinds are ordered separately, so no single one of
            // them is sure to be the latest. The end may fall on the last frame itself.
            if (frame < last_touch || frame < last_step || frame < last_focus)
                return where + "the end comes before the last line";
            ended = true;
        } else {
            return where + "neither fingers, the focus, a step nor the end";
        }
    }
    if (!have_header) return "an empty file, no replay";
    // The end line is what tells a finished recording from one cut short.
    if (!ended) return "the file ends before the run does (no end line): truncated";
    return std::nullopt;
}

}  // namespace marelle::app
