// Sounds by name over a pool of voices: who gets a voice, gain slides, pitch.
// The voices themselves are OpenAL sources, or silent stand-ins with no device.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_backend.h"
#include "platform/sdl/wav.h"

namespace plat {

// Where voices sound. Voice and sound numbers are dense indices.
class voice_device {
public:
    virtual ~voice_device() = default;
    virtual bool add_sound(const pcm_sound& s) = 0;  // becomes sound number "sounds added so far"
    // Replaces every voice; returns how many could be made.
    virtual int make_voices(int n) = 0;
    virtual void start(int voice, int sound, bool loop, double gain, double pitch) = 0;
    virtual void stop(int voice) = 0;
    virtual void set_gain(int voice, double gain) = 0;
    virtual void set_pitch(int voice, double pitch) = 0;
    virtual bool sounding(int voice) = 0;
    virtual void advance(double) {}
    // The game is away (true) or back: what sounds holds still until then.
    virtual void suspend(bool) {}
    // The level of everything that sounds, over each voice's own gain.
    virtual void set_master(double) {}
};

// Voices that make no sound but last as long as their sound would.
class silent_voices : public voice_device {
public:
    bool add_sound(const pcm_sound& s) override;
    int make_voices(int n) override;
    void start(int voice, int sound, bool loop, double gain, double pitch) override;
    void stop(int voice) override { voices_[std::size_t(voice)].on = false; }
    void set_gain(int, double) override {}
    void set_pitch(int voice, double pitch) override { voices_[std::size_t(voice)].pitch = pitch; }
    bool sounding(int voice) override;
    void advance(double ms) override;

private:
    struct voice {
        bool on = false, loop = false;
        bool timed = false;             // in timed_
        double left_ms = 0, pitch = 1;  // left_ms counts the sound's own time
    };
    std::vector<double> lengths_ms_;
    std::vector<voice> voices_;
    std::vector<int> timed_;  // the voices started as one-shots, until they end
};

class sound_mixer : public eng::audio_backend {
public:
    static constexpr int default_channels = 128;

    explicit sound_mixer(std::unique_ptr<voice_device> dev, bool silent);
    ~sound_mixer() override;

    // Reads every .wav and .ogg (Ogg Vorbis) in dir, named by its file name
    // without the extension (of two files of one name, the .ogg). Returns how
    // many loaded; unreadable files are reported on stderr.
    int load_dir(const std::string& dir);
    bool add_sound(const std::string& name, const pcm_sound& s);

    // A sound started again in the tick that started it (two fingers on two
    // slides at once) sounds once: the copies would only add up in phase.
    void play(const std::string& name, bool loop) override;
    void stop(const std::string& name) override;
    void stop_all() override;
    void set_gain(const std::string& name, double gain, double ms) override;
    void set_pitch(const std::string& name, double pitch) override;
    bool is_playing(const std::string& name) override;
    void set_channels(int n) override;
    int channels() const override { return int(voices_.size()); }
    void set_master_gain(double g) override;
    double master_gain() const { return master_; }
    void tick(double ms) override;
    // While the game is away every sound holds still, and goes on when it is back.
    void suspend(bool away);

    bool silent() const { return silent_; }
    // The sound's gain now (mid-slide included); -1 for an unknown name.
    double gain_of(const std::string& name) const;
    int voices_playing();

private:
    struct sound {
        double gain = 1, target = 1, per_ms = 0, pitch = 1;
    };
    struct voice {
        int sound = -1;
        bool loop = false;
        std::uint64_t started = 0, tick = 0;
    };
    int find(const std::string& name);
    int free_voice();
    void apply_gain(int sound_index);

    std::unique_ptr<voice_device> dev_;
    bool silent_;
    double master_ = 1;
    std::unordered_map<std::string, int> index_;
    std::vector<sound> sounds_;
    std::vector<int> sliding_;  // sounds whose gain is moving
    std::vector<voice> voices_;
    std::uint64_t plays_ = 0, ticks_ = 0;
    std::set<std::string> warned_;
};

// OpenAL on the named device (nullptr: the default one), sounds from
// asset_dir/sounds. Falls back to silent voices, saying so once, when no
// device or context can be had.
std::unique_ptr<sound_mixer> open_sound(const std::string& asset_dir, const char* device_name = nullptr);

}  // namespace plat
