// An audio backend with no device: remembers what plays, loops until stopped,
// and the gain and pitch last set per sound.
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/audio_backend.h"

namespace plat {

class null_audio : public eng::audio_backend {
public:
    void play(const std::string& name, bool loop) override {
        if (loop) looping.insert(name);
        ++plays[name];
    }
    void stop(const std::string& name) override { looping.erase(name); }
    void stop_all() override { looping.clear(); }
    void set_gain(const std::string& name, double g, double) override { gain[name] = g; }
    void set_pitch(const std::string& name, double p) override { pitch[name] = p; }
    bool is_playing(const std::string& name) override { return looping.count(name) > 0; }
    void set_channels(int n) override { channels_ = n; }
    int channels() const override { return channels_; }
    void set_master_gain(double g) override { master = g; }

    std::set<std::string> looping;
    std::map<std::string, int> plays;
    std::map<std::string, double> gain, pitch;
    double master = 1;

private:
    int channels_ = 0;
};

}  // namespace plat
