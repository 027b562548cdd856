// Replays: every run is recorded from its set-up to its end (a loss, the cloud,
// or leaving the run screen) and kept in the data folder, the last run and the
// best run of each level and of the child mode; a kept run plays back exactly.
// A replay file is JSON lines: a header with what the run began from, then the
// fingers of each frame in which they changed (touch script lines), the steps
// as they were completed, and a last line with the run's end.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/fingers.h"
#include "engine/runtime.h"
#include "game/etat_global.h"

namespace marelle {

class moteur;

// left: the run screen was left (a control, another screen); stopped: the
// game itself ended with the run still going (the window closed, --frames).
enum class run_end_kind { none, lose, cloud, left, stopped };
std::string_view word(run_end_kind k);
std::optional<run_end_kind> parse_run_end(std::string_view s);

// What a run began from: enough to lay the same track with the same random
// draws and the same state around it.
struct replay_header {
    std::string version;  // the game's version that recorded it
    unsigned long long seed = 0;  // the process's seed (for the reader; the random state is what counts)
    std::string random_state;
    mode_kind mode = mode_kind::challenge;
    int lvl = 1;
    double difficulty = 1;  // as the progress file held it
    langue_kind langue = langue_kind::anglais;
    int premiere_partie = 0;
    int derniere_partie_perdu = 0;
    double challenge_level_unlock = 1;
    int animatique = 0;
    double score_child_max = 0;
    std::array<double, etat_global::stored_levels + 1> score_max{};
    std::array<double, etat_global::stored_levels + 1> nbre_etoiles{};
    bool dev = false;
    // The display the run was played on, in pixels: the view's shape, and so
    // where the controls lie, follows it.
    int display_w = 720, display_h = 1280;
    bool forced_order = false;  // the order was given on the command line
    std::vector<int> blocks;    // the block order at the set-up
};

// A frame in which the fingers changed: held fingers and lifted ones, by bit.
// The keys' own fingers are not among them: the keys held are, written on the
// line where they changed.
struct replay_touch {
    long frame = 0;
    std::uint8_t held = 0, lifted = 0;
    std::array<double, eng::fingers::count> x{}, y{};
    bool keys_changed = false;
    std::vector<int> keys;  // held from this frame on, when they changed
};

struct replay_step {
    long frame = 0;
    int ligne = 0;
    double score = 0;
};

// A focus change told before the frame (the phone took the game away, or gave it back).
struct replay_focus {
    long frame = 0;
    bool focused = false;
};

struct replay_end {
    run_end_kind kind = run_end_kind::none;
    int code = -1;  // the lose code
    double score = 0;
    long frame = 0;
};

struct replay_run {
    replay_header header;
    std::vector<replay_touch> touches;
    std::vector<replay_step> steps;
    std::vector<replay_focus> focus;
    replay_end end;
};

// The fingers of one recorded frame as a touch script line gives them.
void touches_of(const replay_touch& t, std::vector<eng::scripted_touch>& out);
// The whole file, as written.
std::string replay_text(const replay_run& run);

// The same text written as the run goes, so that its end has only its last
// lines left to write: the header once the run is set up, then each touch
// line (after the steps and focus changes that come before it) as soon as it
// is recorded.
class replay_writer {
public:
    // Starts over with the run's header, which stays as it is from then on.
    void begin(const replay_run& run, std::size_t room);
    // Writes the touch lines recorded since the last call.
    void catch_up(const replay_run& run);
    // The whole text, the run's end included; the writer is empty after.
    std::string finish(const replay_run& run);
    bool begun() const { return begun_; }
    // The text written so far.
    std::size_t size() const { return text_.size(); }
    // Makes room for a run's text ahead; begin() keeps it.
    void make_room(std::size_t room) { text_.reserve(room); }
    // Forgets an unfinished run's text, keeping its room.
    void start_over() {
        text_.clear();
        begun_ = false;
    }

private:
    void steps_until(const replay_run& run, long frame);
    void focus_until(const replay_run& run, long frame);
    // Whether a step or focus change came after lines it belongs above.
    bool late_lines(const replay_run& run) const;

    std::string text_;
    std::size_t touches_ = 0, steps_ = 0, focus_ = 0;
    // The last frame up to which each list had been written out whole.
    long steps_limit_ = 0, focus_limit_ = 0;
    bool begun_ = false, in_order_ = true;
};
// The score on the end line of a replay file, if it has one.
std::optional<double> replay_score(const std::string& text);
// The name a run is kept under as its level's or mode's best; empty when it
// is kept only as the last run (an order given on the command line).
std::string best_replay_name(const replay_header& h);
inline constexpr const char* last_replay_name = "replays/last.jsonl";

// What a playback found: whether the run ended as recorded, else the first
// frame where it differs and how.
struct replay_verdict {
    bool done = false;
    bool same = false;
    long frame = 0;
    std::string what;
};

// The one keeper of the process: records runs, or plays one back.
class replay_keeper {
public:
    // Recording: on from the start for every run, in a window or headless.
    void record(bool on, unsigned long long seed);
    // Playback of one run; nothing is recorded meanwhile.
    void play(replay_run run);
    bool playing() const { return playing_; }
    const replay_run& played() const { return expected_; }
    const replay_verdict& verdict() const { return verdict_; }
    // The frame the played run was set up in, once it was.
    std::optional<long> setup_frame() const { return set_up_ ? std::optional<long>(setup_frame_) : std::nullopt; }

    // Called by the run.
    void on_setup(moteur& m);
    void on_order(const moteur& m);
    void on_step(int ligne, double score);
    void on_end(run_end_kind kind, int code);
    void on_left();
    // The game ends (before its world is discarded).
    void on_game_end();

    // Before each frame, with the fingers and keys the frame will see; top is
    // the view's top in that frame (fingers are kept as points of the shown
    // view, as touch scripts give them).
    void capture(long frame, const eng::fingers& f, const eng::keys& k, double top = 0) {
        now_ = frame;
        if (!recording_) return;
        if (!writer_.begun()) write_header_part();
        if (writer_.size() >= bound_) {
            // Past what a replay may hold: the recording ends with the last
            // frame played, as a run the game stopped, and the run goes on
            // unrecorded. So it is kept, and plays back, up to there.
            now_ = frame - 1;
            finish(run_end_kind::stopped, -1);
            now_ = frame;
            return;
        }
        capture_change(frame - setup_frame_ - 1, f, k, top);
    }
    // The size past which a run's recording stops (what a playback reads
    // whole, less room for the run's last lines); smaller for tests.
    static constexpr std::size_t recording_bound = 15u << 20;
    void set_bound(std::size_t bytes) { bound_ = bytes; }
    // A focus change told before the frame numbered frame.
    void on_focus(long frame, bool focused) {
        if (recording_) run_.focus.push_back({frame - setup_frame_ - 1, focused});
    }
    // A playback tells the runtime the focus changes recorded before this frame.
    void apply_focus(long frame, eng::runtime& r);
    // After each frame: a playback checks that nothing recorded was missed.
    void after_frame(long frame);
    // Writes the runs that ended (between frames, never inside one).
    void flush();
    bool has_pending() const { return !pending_.empty(); }

    // Over a played frame: the fingers as chalk rings, the label, the verdict.
    void draw_overlay();

    // The fingers of a played frame, or null when they do not change in it;
    // *keys the keys held from it on, or null when they do not change.
    const std::vector<eng::scripted_touch>* touches_at(long frame, const std::vector<int>** keys);

private:
    void capture_change(long rel, const eng::fingers& f, const eng::keys& k, double top);
    // The header's text is written over the frames after the set-up (the
    // random state a part at a time, from a copy taken then; the lines of
    // those frames wait for it), or at once when the run ends sooner.
    void write_header_part();
    // The room a run's recording takes, made before it starts.
    void make_room();
    void write_header_now();
    void end_at(run_end_kind kind, int code);
    void finish(run_end_kind kind, int code);
    void differ(long rel, std::string what);
    long rel(long frame) const { return frame - setup_frame_ - 1; }
    std::size_t bound_ = recording_bound;

    bool record_on_ = false, recording_ = false, playing_ = false, set_up_ = false;
    unsigned long long seed_ = 0;
    long setup_frame_ = 0, now_ = 0;
    replay_run run_;  // being recorded
    replay_touch last_{};
    unsigned long last_key_changes_ = 0;
    replay_writer writer_;
    eng::mt19937_64_engine random_at_setup_;
    std::size_t random_written_ = 0;  // of the state's 313 numbers
    struct pending {
        std::string text;
        std::string best_name;
        double score = 0;
    };
    std::vector<pending> pending_;

    replay_run expected_;  // being played
    std::size_t next_touch_ = 0, next_step_ = 0, next_focus_ = 0;
    std::vector<eng::scripted_touch> played_touch_;
    replay_verdict verdict_;
    struct {
        bool ready = false;
        int ring = -1, font = -1;
        std::string label, verdict;
    } overlay_;
};

replay_keeper& replays();

// The fingers drawn as small chalk rings where they touch, and what the
// playback found (playback only): the runtime's overlay.
void draw_replay_fingers();

}  // namespace marelle
