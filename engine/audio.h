// Sounds by name, over the platform's backend; every call is traced.
#pragma once
#include <string>

#include "engine/audio_backend.h"

namespace eng {

class trace;

class audio {
public:
    explicit audio(trace& t) : tr_(t) {}
    void set_backend(audio_backend* b) {
        be_ = b;
        if (be_) be_->set_master_gain(muted_ ? 0 : 1);
    }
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
    // Muted, every sound goes on playing unheard (loops, lengths and who has a
    // voice stay as they were), so unmuting brings back what plays now.
    void set_muted(bool m);
    bool muted() const { return muted_; }

private:
    trace& tr_;
    audio_backend* be_ = nullptr;
    bool muted_ = false;
};

}  // namespace eng
