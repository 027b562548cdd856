/*
 * Records a run as JSON lines and plays one back, checking that it goes the same way. The keeper
 * notes the state at set-up, then changes of touch, steps and the end; the writer turns them into
 * text as the run goes, so little is left to do at the end. Finished texts wait in pending_ until
 * flush() saves them. In playback the keeper restores the recorded state, hands out the touches
 * and focus changes frame by frame, and compares steps and end with the recording until a verdict
 * is reached. Recording and playback exclude each other: play() turns recording off.
 */
#include "run/replay.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/json.h"
#include "engine/runtime.h"
#include "game/config.h"
#include "game/player_textures.h"
#include "game/texts.h"
#include "run/moteur.h"

namespace marelle {

std::string_view word(run_end_kind k) {
    switch (k) {
        case run_end_kind::lose: return "lose";
        case run_end_kind::cloud: return "cloud";
        case run_end_kind::left: return "left";
        case run_end_kind::stopped: return "stopped";
        case run_end_kind::none: break;
    }
    return "none";
}

// Compares with word(), so both directions share one spelling. "none" is not accepted: a recorded
// end must be a real one.
std::optional<run_end_kind> parse_run_end(std::string_view s) {
    for (auto k : {run_end_kind::lose, run_end_kind::cloud, run_end_kind::left, run_end_kind::stopped})
        if (word(k) == s) return k;
    return std::nullopt;
}

replay_keeper& replays() {
    static replay_keeper keeper;
    return keeper;
}

namespace {

// Positions are written so that they read back as the very same numbers.
void num(std::string& out, double d) { eng::json_number_exact(out, d); }
void num(std::string& out, long long v) { eng::json_integer(out, v); }
void num(std::string& out, int v) { eng::json_integer(out, v); }
void key(std::string& out, const char* k) { eng::json_key(out, k); }

void text_field(std::string& out, const char* k, std::string_view v) {
    key(out, k);
    eng::json_escape(out, v);
}

template <class T>
void list(std::string& out, const char* k, const T& items, std::size_t from = 0) {
    key(out, k);
    out += '[';
    // A list whose first slots are unused passes from = 1 to leave slot 0 out; a list no longer
    // than from gives [].
    for (std::size_t i = from; i < items.size(); ++i) {
        if (i > from) out += ',';
        num(out, items[i]);
    }
    out += ']';
}

// Writes [finger,x,y] for each bit set in the mask: a mask of 5 gives fingers 0 and 2. The number
// is written out because skipped fingers leave no gap.
void finger_list(std::string& out, const replay_touch& t, std::uint8_t mask) {
    out += '[';
    bool first = true;
    for (int i = 0; i < eng::fingers::count; ++i) {
        if (!(mask & (1u << i))) continue;
        if (!first) out += ',';
        first = false;
        out += '[';
        num(out, static_cast<long long>(i));
        out += ',';
        num(out, t.x[static_cast<std::size_t>(i)]);
        out += ',';
        num(out, t.y[static_cast<std::size_t>(i)]);
        out += ']';
    }
    out += ']';
}

std::string describe_end(const replay_end& e) {
    std::string s;
    switch (e.kind) {
        case run_end_kind::lose: s = "lost (code " + std::to_string(e.code) + ")"; break;
        case run_end_kind::cloud: s = "reached the cloud"; break;
        case run_end_kind::left: s = "left the run"; break;
        case run_end_kind::stopped: s = "was going when the game stopped"; break;
        case run_end_kind::none: s = "did not end"; break;
    }
    std::string score;
    num(score, e.score);
    return s + " at frame " + std::to_string(e.frame) + " with score " + score;
}

std::string describe_step(const replay_step& st) {
    std::string score;
    num(score, st.score);
    return "step " + std::to_string(st.ligne) + " (score " + score + ") at frame " + std::to_string(st.frame);
}

// The state around a run that its header keeps, each field beside its place
// in the game: a recording copies them into the header, a playback back out.
template <class Header, class State, class Copy>
void kept_state(Header& h, State& g, Copy copy) {
    // The copy argument decides the direction, so that a field added here is both recorded and
    // restored. The last field lives in the game's configuration, not in g.
    copy(h.mode, g.mode);
    copy(h.lvl, g.lvl);
    copy(h.difficulty, g.challenge_difficulte);
    copy(h.langue, g.langue);
    copy(h.premiere_partie, g.premiere_partie);
    copy(h.derniere_partie_perdu, g.derniere_partie_perdu);
    copy(h.challenge_level_unlock, g.challenge_level_unlock);
    copy(h.animatique, g.animatique);
    copy(h.score_child_max, g.score_child_max);
    copy(h.score_max, g.score_max);
    copy(h.nbre_etoiles, g.nbre_etoiles);
    copy(h.dev, game_config().dev);
}

}  // namespace

void touches_of(const replay_touch& t, std::vector<eng::scripted_touch>& out) {
    out.clear();
    for (int i = 0; i < eng::fingers::count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The lift goes first: when a finger number is released and taken again within one frame,
        // the old touch must end before the new one begins. Both entries use the one position kept
        // for that finger.
        if (t.lifted & (1u << i)) out.push_back({i, t.x[k], t.y[k], true});
        if (t.held & (1u << i)) out.push_back({i, t.x[k], t.y[k], false});
    }
}

namespace {

void write_header(std::string& out, const replay_header& h) {
    out += '{';
    text_field(out, "replay", "marelle");
    out += ",\"format\":1,";
    text_field(out, "version", h.version);
    out += ',';
    key(out, "seed");
    out += std::to_string(h.seed);
    out += ',';
    text_field(out, "mode", word(h.mode));
    out += ",\"lvl\":" + std::to_string(h.lvl) + ",\"difficulty\":";
    num(out, h.difficulty);
    out += ',';
    text_field(out, "langue", word(h.langue));
    out += ",\"premiere_partie\":" + std::to_string(h.premiere_partie) +
           ",\"derniere_partie_perdu\":" + std::to_string(h.derniere_partie_perdu) + ",\"challenge_level_unlock\":";
    num(out, h.challenge_level_unlock);
    out += ",\"animatique\":" + std::to_string(h.animatique) + ",\"score_child_max\":";
    num(out, h.score_child_max);
    out += ',';
    // Slot 0 of the two level tables is left out, so the first value written belongs to index 1.
    list(out, "score_max", h.score_max, 1);
    out += ',';
    list(out, "nbre_etoiles", h.nbre_etoiles, 1);
    out += h.dev ? ",\"dev\":true" : ",\"dev\":false";
    out += ",\"display\":[" + std::to_string(h.display_w) + ',' + std::to_string(h.display_h) + ']';
    out += h.forced_order ? ",\"forced_order\":true," : ",\"forced_order\":false,";
    list(out, "blocks", h.blocks);
    out += ',';
    text_field(out, "random", h.random_state);
    out += "}\n";
}

// The "{"frame":N," that begins every line after the header.
void frame_key(std::string& out, long frame) {
    out += "{\"frame\":";
    num(out, static_cast<long long>(frame));
    out += ',';
}

}  // namespace

constexpr std::size_t run_room_touches = 32768, run_room_text = 2 << 20;

void replay_writer::begin(const replay_run& run, std::size_t room) {
    text_.clear();
    text_.reserve(room);
    write_header(text_, run.header);
    touches_ = steps_ = focus_ = 0;
    // The lowest possible limits mean that no line can count as late until a list has once been
    // written to its end.
    steps_limit_ = focus_limit_ = std::numeric_limits<long>::min();
    begun_ = true;
    in_order_ = true;
}

// Tells whether a step or focus change arrived after the text had moved past its frame. If the
// steps ran out while writing up to frame 99, a new step at 98 is late and one at 100 is not.
bool replay_writer::late_lines(const replay_run& run) const {
    return (steps_ < run.steps.size() && run.steps[steps_].frame <= steps_limit_) ||
           (focus_ < run.focus.size() && run.focus[focus_].frame <= focus_limit_);
}

void replay_writer::steps_until(const replay_run& run, long frame) {
    const auto& list = run.steps;
    for (; steps_ < list.size() && list[steps_].frame <= frame; ++steps_) {
        const replay_step& st = list[steps_];
        frame_key(text_, st.frame);
        text_ += "\"step\":";
        num(text_, static_cast<long long>(st.ligne));
        text_ += ",\"score\":";
        num(text_, st.score);
        text_ += "}\n";
    }
    // The list ran out: a step of an earlier frame told later would belong above.
    if (steps_ == list.size()) steps_limit_ = std::max(steps_limit_, frame);
}

void replay_writer::focus_until(const replay_run& run, long frame) {
    const auto& list = run.focus;
    for (; focus_ < list.size() && list[focus_].frame <= frame; ++focus_) {
        frame_key(text_, list[focus_].frame);
        text_ += list[focus_].focused ? "\"focus\":true}\n" : "\"focus\":false}\n";
    }
    if (focus_ == list.size()) focus_limit_ = std::max(focus_limit_, frame);
}

void replay_writer::catch_up(const replay_run& run) {
    // Until begin() has written the header, lines stay in the run's lists and are written by a
    // later call.
    if (!begun_) return;
    if (touches_ < run.touches.size() && late_lines(run)) in_order_ = false;
    for (; touches_ < run.touches.size(); ++touches_) {
        const replay_touch& t = run.touches[touches_];
        // Within one frame the file has the focus change, then the touch, then the step. For a
        // touch at frame 100, steps up to 99 go first, and a step at 100 waits for the next call
        // that passes it.
        steps_until(run, t.frame - 1);
        focus_until(run, t.frame);
        frame_key(text_, t.frame);
        text_ += "\"touch\":";
        finger_list(text_, t, t.held);
        if (t.lifted) {
            text_ += ",\"lift\":";
            finger_list(text_, t, t.lifted);
        }
        // The list holds the keys down after the change, so an empty one is still written: it says
        // that the last key was let go.
        if (t.keys_changed) {
            text_ += ",\"keys\":[";
            for (std::size_t i = 0; i < t.keys.size(); ++i) {
                if (i) text_ += ',';
                eng::json_escape(text_, eng::key_name(t.keys[i]));
            }
            text_ += ']';
        }
        text_ += "}\n";
    }
}

std::string replay_writer::finish(const replay_run& run) {
    catch_up(run);
    // Written as it went only while the run's lines came in the file's order
    // (they do in play); otherwise the whole text is written again.
    if (!begun_ || !in_order_ || late_lines(run)) {
        // The room asked for is an estimate from the number of lines; a longer text only makes the
        // string grow.
        begin(run, 8192 + run.touches.size() * 48 + run.steps.size() * 36 + run.header.blocks.size() * 4);
        catch_up(run);
    }
    // Steps and focus changes later than the last touch are still unwritten here, and must come
    // before the end line.
    steps_until(run, run.end.frame);
    focus_until(run, run.end.frame);
    frame_key(text_, run.end.frame);
    text_field(text_, "end", word(run.end.kind));
    if (run.end.kind == run_end_kind::lose) {
        text_ += ",\"code\":";
        num(text_, run.end.code);
    }
    text_ += ",\"score\":";
    num(text_, run.end.score);
    text_ += "}\n";
    // The text is moved out, so the writer has to begin again before it can take another run.
    begun_ = false;
    return std::move(text_);
}

std::string replay_text(const replay_run& run) {
    replay_writer w;
    // A new writer has not begun, so finish() takes its path of writing the whole text at once.
    return w.finish(run);
}

// Reads the score from the last line that is not blank, and only if that is an end line. A text
// cut short in the middle of a run therefore has no score.
std::optional<double> replay_score(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n \t");
    if (end == std::string::npos) return std::nullopt;
    std::size_t begin = text.find_last_of('\n', end);
    begin = begin == std::string::npos ? 0 : begin + 1;
    const std::string line = text.substr(begin, end + 1 - begin);
    if (line.find("\"end\":") == std::string::npos) return std::nullopt;
    const std::size_t at = line.find("\"score\":");
    if (at == std::string::npos) return std::nullopt;
    // The 8 skips "score": with its quotes and colon.
    const char* s = line.c_str() + at + 8;
    char* stop = nullptr;
    const double v = std::strtod(s, &stop);
    // Refuses a score with no digits, and NaN, which is not equal to itself and would spoil later
    // comparisons.
    if (stop == s || !(v == v)) return std::nullopt;
    return v;
}

std::string best_replay_name(const replay_header& h) {
    // An empty name tells flush() to keep no best: a run on a forced order does not compete with
    // the level's own.
    if (h.forced_order) return {};
    switch (h.mode) {
        case mode_kind::challenge:
            return "replays/best_challenge_" + std::to_string(std::clamp(h.lvl, 1, etat_global::levels)) + ".jsonl";
        case mode_kind::child: return "replays/best_child.jsonl";
        case mode_kind::normal: return "replays/best_normal.jsonl";
    }
    return {};
}

void replay_keeper::record(bool on, unsigned long long seed) {
    record_on_ = on;
    // Turning recording off also drops the run being recorded; it will not be finished or saved.
    if (!on) recording_ = false;
    seed_ = seed;
    // At start-up: the first run's first frames then find their room made.
    if (on) {
        make_room();
        writer_.make_room(run_room_text);
    }
}

void replay_keeper::make_room() {
    // Room for about half an hour of play (a ten-minute child run comes to
    // 8,200 touches, 4,100 steps and 500 kB of text): growing these copies
    // the whole run so far, and the fresh memory's first touch, within one
    // frame (0.3 to 0.6 ms at ten minutes). The system gives the pages as
    // they are written, so what is not played takes no memory.
    run_.touches.reserve(run_room_touches);
    run_.steps.reserve(run_room_touches / 2);
    // A 64-bit number takes up to 20 digits and a separator: 313 words of 21 characters make 6573.
    run_.header.random_state.reserve((eng::mt19937_64_engine::state_size + 1) * 21);
}

void replay_keeper::play(replay_run run) {
    expected_ = std::move(run);
    playing_ = true;
    // Clearing set_up_ makes the next driver created restore the recorded state; until then the
    // playback functions do nothing.
    record_on_ = recording_ = set_up_ = false;
    next_touch_ = next_step_ = next_focus_ = 0;
    played_touch_.reserve(2 * eng::fingers::count);
    verdict_ = {};
}

void replay_keeper::on_setup(moteur&) {
    auto& r = eng::rt();
    auto& g = eg();
    if (playing_) {
        // Only the first driver after play() is set up from the recording. A later one, after a
        // retry for instance, leaves the state alone.
        if (set_up_) return;
        const replay_header& h = expected_.header;
        r.random.set_state(h.random_state);
        kept_state(h, g, [](const auto& from, auto& to) { to = from; });
        if (h.langue != langue_kind::rien) g.font = font_for(h.langue);
        hold_player_textures();
        // The recorded blocks are played as a forced order, so the level's own order is not used.
        moteur::forced_order() = h.blocks;
        setup_frame_ = r.frame;
        set_up_ = true;
        return;
    }
    if (!record_on_) return;
    recording_ = true;
    setup_frame_ = r.frame;
    now_ = r.frame;
    writer_.start_over();
    replay_header& h = run_.header;
    h.version = game_version;
    h.seed = seed_;
    // Only the engine's state is copied here. Turning it into text is spread over later frames by
    // write_header_part().
    random_at_setup_ = r.random.engine();
    h.random_state.clear();
    random_written_ = 0;
    kept_state(h, g, [](auto& to, const auto& from) { to = from; });
    h.display_w = r.view.display_w;
    h.display_h = r.view.display_h;
    h.forced_order = !moteur::forced_order().empty();
    run_.touches.clear();
    run_.steps.clear();
    make_room();
    run_.focus.clear();
    run_.end = {};
    // Fingers already down when the run is set up stay down into it, with
    // no press of their own: the first line says where they are.
    last_ = {};
    last_.frame = -1;
    // Key changes are counted from here, so keys already down at set-up make no line until
    // something changes.
    last_key_changes_ = r.keys.changes();
    for (int i = 0; i < eng::fingers::count; ++i) {
        const auto& s = r.fingers[i];
        if (!s.held || r.fingers.key_of_finger(i)) continue;
        last_.held |= static_cast<std::uint8_t>(1u << i);
        last_.x[static_cast<std::size_t>(i)] = s.x;
        last_.y[static_cast<std::size_t>(i)] = s.y;
    }
    if (last_.held) run_.touches.push_back(last_);
}

void replay_keeper::on_order(const moteur& m) {
    if (recording_) run_.header.blocks = m.ordre_blocs;
}

void replay_keeper::write_header_part() {
    // About a sixth of the state a frame, then the header itself: the file is
    // written from there on as the run goes.
    constexpr std::size_t words = eng::mt19937_64_engine::state_size + 1, part = 56;
    // The 313 words go out in six calls, five of 56 and one of 33; a seventh call writes the
    // header and the lines that have waited.
    if (random_written_ < words) {
        const std::size_t to = std::min(words, random_written_ + part);
        random_at_setup_.write_part(run_.header.random_state, random_written_, to);
        random_written_ = to;
        return;
    }
    writer_.begin(run_, run_room_text);
    writer_.catch_up(run_);
}

// For a run that ends before the parts are done: the rest is written at once. The loop ends
// because each call either advances random_written_ or begins the text.
void replay_keeper::write_header_now() {
    while (!writer_.begun()) write_header_part();
}

// Builds the fingers' state for this frame and stores it only if it differs from the last one
// stored, so a still finger costs nothing. Heights are kept from the view's top, given as top.
void replay_keeper::capture_change(long at, const eng::fingers& f, const eng::keys& held_keys, double top) {
    replay_touch t;
    t.frame = at;
    for (int i = 0; i < eng::fingers::count; ++i) {
        // A key's finger is the game's: the key is recorded instead.
        if (f.key_of_finger(i)) continue;
        const auto& s = f[i];
        const double y = s.y - top;
        const auto bit = static_cast<std::uint8_t>(1u << i);
        const auto k = static_cast<std::size_t>(i);
        if (s.held) t.held |= bit;
        // A lift is written only when a plain release would not give it: a
        // finger that went down in this frame too, one lifted elsewhere than
        // it was last seen, or one whose number a new touch takes at once.
        const bool was_held = (last_.held & bit) != 0;
        // A finger last held at (100, 200) and released there just loses its held bit. Released at
        // (104, 200), it also gets a lifted bit and its new point.
        if (s.up && (!was_held || s.held || s.x != last_.x[k] || y != last_.y[k])) t.lifted |= bit;
        if (s.held || (t.lifted & bit)) {
            t.x[k] = s.x;
            t.y[k] = y;
        }
    }
    bool changed = t.lifted != 0 || t.held != last_.held;
    // Only held fingers are compared by position; the search stops at the first change.
    for (int i = 0; i < eng::fingers::count && !changed; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if ((t.held & (1u << i)) && (t.x[k] != last_.x[k] || t.y[k] != last_.y[k])) changed = true;
    }
    if (held_keys.changes() != last_key_changes_) {
        last_key_changes_ = held_keys.changes();
        t.keys_changed = true;
        t.keys = held_keys.held_list();
        changed = true;
    }
    if (!changed) return;
    run_.touches.push_back(t);
    // The next frame is compared with this stored state, so last_ changes only together with the
    // list.
    last_ = t;
    // Before the header is written, the lines wait for it.
    writer_.catch_up(run_);
}

// Adds the step to the recording or, in playback, checks it against the next one expected. Scores
// are compared exactly, which works because they are written to read back as the same number.
void replay_keeper::on_step(int ligne, double score) {
    const long at = rel(eng::rt().frame);
    if (recording_) run_.steps.push_back({at, ligne, score});
    if (!playing_ || !set_up_ || verdict_.done) return;
    const replay_step played{at, ligne, score};
    if (next_step_ < expected_.steps.size()) {
        const replay_step& want = expected_.steps[next_step_];
        if (want.frame == at && want.ligne == ligne && want.score == score) {
            ++next_step_;
            return;
        }
        // The difference is dated by the earlier of the two: a step recorded at frame 120 and
        // played at 118 differs from 118 on.
        differ(std::min(at, want.frame), "recorded " + describe_step(want) + ", played " + describe_step(played));
        return;
    }
    differ(at, "played " + describe_step(played) + ", which the recording does not have");
}

void replay_keeper::on_end(run_end_kind kind, int code) {
    // end_at() dates the end by now_, so it is brought up to the current frame first.
    now_ = eng::rt().frame;
    end_at(kind, code);
}

// Called whenever a driver is destroyed. After an end already told it changes nothing: finish()
// has cleared recording_, and a playback has its verdict.
void replay_keeper::on_left() { end_at(run_end_kind::left, -1); }

void replay_keeper::on_game_end() {
    // Playback is not handled here; after_frame() ends a stopped run at its recorded frame.
    if (recording_) finish(run_end_kind::stopped, -1);
}

void replay_keeper::end_at(run_end_kind kind, int code) {
    if (recording_) finish(kind, code);
    if (!playing_ || !set_up_ || verdict_.done) return;
    // The code has a meaning only for a loss; other ends carry -1, as in the recording, so that
    // the comparison below holds.
    const replay_end played{kind, kind == run_end_kind::lose ? code : -1, eg().score_current, rel(now_)};
    // Recorded steps not yet played are told before any difference in the end itself, as they come
    // earlier in the run.
    if (next_step_ < expected_.steps.size()) {
        const replay_step& want = expected_.steps[next_step_];
        differ(std::min(played.frame, want.frame),
               "recorded " + describe_step(want) + ", but the run " + describe_end(played));
        return;
    }
    const replay_end& want = expected_.end;
    if (want.kind == played.kind && want.code == played.code && want.score == played.score &&
        want.frame == played.frame) {
        verdict_ = {true, true, want.frame, "the run " + describe_end(played) + ", as recorded"};
        return;
    }
    differ(std::min(played.frame, want.frame),
           "the run " + describe_end(played) + "; recorded: " + describe_end(want));
}

void replay_keeper::finish(run_end_kind kind, int code) {
    // Cleared first, so that the end is recorded once even if the driver is destroyed later.
    recording_ = false;
    run_.end = {kind, kind == run_end_kind::lose ? code : -1, eg().score_current, rel(now_)};
    // A run left before its start box was released is no run to watch again.
    if (eg().start == 0) return;
    write_header_now();
    // Nothing is saved yet: the text waits with its score and best name for flush().
    pending_.push_back({writer_.finish(run_), best_replay_name(run_.header), eg().score_current});
}

void replay_keeper::flush() {
    auto& store = eng::rt().store;
    for (const pending& p : pending_) {
        // The last replay is replaced whatever its score; with several runs pending, the latest
        // stays.
        store.save_file(last_replay_name, p.text);
        if (p.best_name.empty()) continue;
        // The best run is replaced only by a better score; a kept file that
        // cannot be read back is no best to keep.
        auto kept = store.load_file(p.best_name);
        std::optional<double> kept_score = kept ? replay_score(*kept) : std::nullopt;
        // An equal score keeps the older file, as only a strictly better one replaces it.
        if (!kept_score || p.score > *kept_score) store.save_file(p.best_name, p.text);
    }
    pending_.clear();
}

void replay_keeper::after_frame(long frame) {
    if (!playing_ || !set_up_ || verdict_.done) return;
    const long at = rel(frame);
    // A step expected in an earlier frame and still waiting was missed. One expected in this very
    // frame is left until the next call.
    if (next_step_ < expected_.steps.size() && expected_.steps[next_step_].frame < at) {
        differ(expected_.steps[next_step_].frame, "recorded " + describe_step(expected_.steps[next_step_]) +
                                                       ", not played");
        return;
    }
    // A run the game stopped is over when its frame has been played.
    if (at == expected_.end.frame && expected_.end.kind == run_end_kind::stopped) {
        now_ = frame;
        end_at(run_end_kind::stopped, -1);
        return;
    }
    // An end played by this frame would already have given a verdict, so reaching this point means
    // that the run went on too long.
    if (at >= expected_.end.frame)
        differ(expected_.end.frame, "the run had not ended at frame " + std::to_string(expected_.end.frame) +
                                        "; recorded: " + describe_end(expected_.end));
}

// Marks the verdict as done. The callers stop once it is, so the first difference is the one that
// stands.
void replay_keeper::differ(long at, std::string what) { verdict_ = {true, false, at, std::move(what)}; }

void replay_keeper::apply_focus(long frame, eng::runtime& r) {
    if (!playing_ || !set_up_) return;
    const long at = rel(frame);
    const auto& list = expected_.focus;
    while (next_focus_ < list.size() && list[next_focus_].frame < at) ++next_focus_;
    // Several changes in the same frame are applied in their recorded order; those of frames
    // already past were skipped above.
    for (; next_focus_ < list.size() && list[next_focus_].frame == at; ++next_focus_) r.set_focus(list[next_focus_].focused);
}

// Gives the touches recorded for this frame, or null when nothing changed. The list is reused by
// the next call, so it must be read before then. The keys pointer stays null when the keys did not
// change; a pointer to an empty list means that they were all let go.
const std::vector<eng::scripted_touch>* replay_keeper::touches_at(long frame, const std::vector<int>** keys) {
    if (keys) *keys = nullptr;
    if (!playing_ || !set_up_) return nullptr;
    const long at = rel(frame);
    const auto& list = expected_.touches;
    while (next_touch_ < list.size() && list[next_touch_].frame < at) ++next_touch_;
    if (next_touch_ >= list.size() || list[next_touch_].frame != at) return nullptr;
    // The entry is used up here, so asking again for the same frame finds the next one.
    const replay_touch& t = list[next_touch_++];
    if (keys && t.keys_changed) *keys = &t.keys;
    touches_of(t, played_touch_);
    return &played_touch_;
}

void draw_replay_fingers() { replays().draw_overlay(); }

void replay_keeper::draw_overlay() {
    auto& r = eng::rt();
    // The played run's language is known from its set-up on; what is drawn
    // is looked up once, not in every frame.
    if (!playing_ || !set_up_) return;
    if (!overlay_.ready) {
        overlay_.ready = true;
        overlay_.ring = r.sprites.find("spr_doigt_replay");
        overlay_.font = r.fonts.find(font_for(eg().langue));
        overlay_.label = text(text_id::replay_label, eg().langue);
    }
    // One chalk colour per finger, so that a viewer tells them apart.
    static const eng::rgb colours[eng::fingers::count] = {0xFFFFFF, 0xFFD666, 0x8CD6FF, 0xFF96BE};
    if (overlay_.ring >= 0)
        for (int i = 0; i < eng::fingers::count; ++i) {
            const auto& f = r.fingers[i];
            // A finger lifted in this frame is still drawn, but fainter, so that a very short tap
            // can be seen.
            if (f.held || f.up)
                r.draw.sprite(overlay_.ring, 0, f.x, f.y + 30, 1, 1, 0, colours[i], f.held ? 0.95 : 0.45);
        }
    if (overlay_.font < 0) return;
    // Built once, when the verdict is in. Until then the text is empty, which also keeps the band
    // below at its lower height.
    if (verdict_.done && overlay_.verdict.empty()) {
        const langue_kind l = eg().langue;
        overlay_.verdict = verdict_.same ? text(text_id::replay_same, l)
                                         : text(text_id::replay_differs_before, l) + std::to_string(verdict_.frame) +
                                               text(text_id::replay_differs_after, l);
    }
    const bool said = !overlay_.verdict.empty();
    const double y = r.view.top + r.view.height - 70;
    // The band is 70 high with the label alone and 120 with the verdict's line under it. It is
    // placed from the view's top, so it stays at the bottom when the view moves.
    r.draw.rect(0, y - 40, r.view.width, y + (said ? 80 : 30), eng::c_black, 0.45);
    r.draw.text(overlay_.font, overlay_.label, 384, y - 8, 0.45, 0.45, 0, 0xFFD666);
    if (said) r.draw.text(overlay_.font, overlay_.verdict, 384, y + 42, 0.4, 0.4, 0, verdict_.same ? 0xB8F0A0 : 0xFF9A8A);
}

}  // namespace marelle
