// The event trace: JSON lines with the frame and the event's fields. Headless
// runs write it to a file; the interactive mode hands each frame's events to
// the state line.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace eng {

class trace {
public:
    void set_frame(long f) { frame_ = f; }
    long frame() const { return frame_; }
    // Every event goes to every sink.
    void add_sink(std::function<void(const std::string& line)> sink) { sinks_.push_back(std::move(sink)); }
    bool active() const { return !sinks_.empty() || keep_; }
    // Whether an event would go anywhere: callers build costly fields only then.
    bool wanted() const { return !sinks_.empty() || keep_ || record_; }
    // Keep the events of the running frame (for the interactive state line).
    void keep_frame_events(bool on) { keep_ = on; }
    void emit(const std::string& event, const jfields& fields = {});
    // Events of the frame that just ended, as JSON objects; cleared by take.
    std::vector<std::string> take_frame_events();
    // Every event recorded since the last clear, for tests.
    void record_all(bool on) { record_ = on; }
    const std::vector<std::string>& recorded() const { return all_; }
    void clear_recorded() { all_.clear(); }

private:
    long frame_ = 0;
    bool keep_ = false, record_ = false;
    std::vector<std::function<void(const std::string&)>> sinks_;
    std::vector<std::string> frame_events_, all_;
};

}  // namespace eng
