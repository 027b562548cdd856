// Sounds by name, over the platform's backend; every call is traced.
#pragma once
#include <string>

#include "engine/audio_backend.h"

namespace eng {

class trace;

// Refers to the trace and the backend without owning either, so both must outlive their use here.
class audio {
public:
    explicit audio(trace& t) : tr_(t) {}
    // Null is allowed and mutes everything; a backend set later does not receive the requests made
    // before it.
    void set_backend(audio_backend* b) { be_ = b; }
    audio_backend* backend() const { return be_; }

    void play(const std::string& name);
    void loop(const std::string& name);
    void stop(const std::string& name);
    void stop_all();
    void gain(const std::string& name, double g, double ms = 0);
    void pitch(const std::string& name, double p);
    bool is_playing(const std::string& name) const;
    void set_channels(int n);
    int channels() const;

private:
    trace& tr_;
    audio_backend* be_ = nullptr;
};

}  // namespace eng
