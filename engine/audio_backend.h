// What a platform must offer to play sounds, by the names of the sound files.
#pragma once
#include <string>

namespace eng {

class audio_backend {
public:
    virtual ~audio_backend() = default;
    virtual void play(const std::string& name, bool loop) = 0;
    virtual void stop(const std::string& name) = 0;
    virtual void stop_all() = 0;
    // Gain of the sound (its playing voices and later ones), reached over ms milliseconds.
    virtual void set_gain(const std::string& name, double gain, double ms) = 0;
    virtual void set_pitch(const std::string& name, double pitch) = 0;
    virtual bool is_playing(const std::string& name) = 0;
    virtual void set_channels(int n) = 0;
    virtual int channels() const = 0;
    // Every sound at once, on top of each sound's own gain: 0 mutes, 1 is as mixed.
    virtual void set_master_gain(double) {}
    // Advances time-based effects (gain slides) by one frame.
    virtual void tick(double ms) {}
};

}  // namespace eng
