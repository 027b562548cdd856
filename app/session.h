// One game process as the app drives it: the runtime wired to its platform,
// booted from the command line, stepped frame by frame. Free of SDL, so that
// tests and benchmarks drive the very same game headless.
#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "engine/runtime.h"
#include "run/autoplay.h"
#include "run/replay.h"

namespace marelle::app {

struct backends {
    eng::draw_backend* draw = nullptr;
    eng::audio_backend* audio = nullptr;
    eng::store_backend* store = nullptr;
    eng::services_backend* services = nullptr;
};

class session {
public:
    session(const options& o, backends b, int display_w, int display_h);
    ~session();

    // Loads the assets, fills the screen table, opens the start-up screen and
    // applies the command line. Returns an error text, empty on success.
    std::string boot();
    // One frame; with a touch set, exactly those fingers are down during it
    // (the keys' own fingers aside); with a key list, exactly those keys are
    // held from it on.
    void step(const touch_set* exact = nullptr, const std::vector<int>* keys = nullptr);
    // The phone took the game away (false) or gave it back (true), between frames.
    void set_focus(bool focused);
    // The interactive state line (before a frame).
    std::string state_line();
    bool ended() const { return runtime.screens.ended(); }
    // The one way out of a game in a window, however it ends (the quit
    // screen, the window closed or destroyed, the display lost): the game is
    // marked ended, the quit event traced once, a run still going kept, and
    // it returns once every save is on disk and the trace flushed.
    void finish();
    // With the runtime's timing on: what the last step spent choosing its
    // touches (the built-in player), in microseconds.
    double last_input_us() const { return last_input_us_; }
    // Before boot: play this recorded run back instead of recording runs.
    void play_replay(replay_run run) { replay_ = std::move(run); }
    // The playback's verdict (done once the played run ended or differed).
    const replay_verdict& replay_result() const { return replays().verdict(); }

    eng::runtime runtime;
    const options opts;
    std::string asset_dir;

private:
    std::unique_ptr<autoplay> player_;
    std::FILE* trace_file_ = nullptr;
    bool trace_unflushed_ = false;
    void flush_trace();
    std::vector<std::string> last_events_;
    bool finished_ = false;
    double last_input_us_ = 0;
    std::optional<replay_run> replay_;
};

std::string default_asset_dir();

}  // namespace marelle::app
