// Voices on OpenAL sources, and the choice between them and silence.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

#include "platform/sdl/sound_mixer.h"

namespace plat {

namespace {

// Voices and sounds are plain indexes into sources_ and buffers_, and are not range-checked: a
// voice must be below what make_voices() returned, a sound below the number of add_sound() calls
// that succeeded. The AL calls act on the current context, which open_openal() leaves set.
class openal_voices : public voice_device {
public:
    // Takes over both handles; the destructor destroys the context before closing its device.
    openal_voices(ALCdevice* d, ALCcontext* c) : dev_(d), ctx_(c) {}
    ~openal_voices() override {
        // Sources and buffers belong to whichever context is current.
        alcMakeContextCurrent(ctx_);
        // Sources go before buffers: OpenAL refuses to delete a buffer still attached to a source.
        drop_sources();
        if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx_);
        alcCloseDevice(dev_);
    }

    bool add_sound(const pcm_sound& s) override {
        // One channel is mono and any other count stereo; 8 bits is 8 and any other depth is taken
        // as 16.
        ALenum format = s.channels == 1 ? (s.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                        : (s.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
        // OpenAL holds an error until it is read, so an older one is cleared here lest it be
        // blamed on this sound.
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return false;
        alBufferData(b, format, s.data.data(), ALsizei(s.data.size()), s.rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return false;
        }
        // Pushed only on success, so a sound that fails takes up no index and the next good one
        // gets it.
        buffers_.push_back(b);
        return true;
    }

    // Replaces the whole pool, cutting off what was playing, and returns how many voices there
    // really are, which may be fewer than n.
    int make_voices(int n) override {
        drop_sources();
        // One by one: a device with fewer sources than asked still gives what it has.
        for (int i = 0; i < n; ++i) {
            alGetError();
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            // Head-relative at the listener: no distance fading, no panning.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            sources_.push_back(s);
        }
        return int(sources_.size());
    }

    void start(int v, int sound, bool loop, double gain, double pitch) override {
        ALuint s = sources_[std::size_t(v)];
        // A playing or paused source does not accept another buffer, so it is stopped first.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, ALint(buffers_[std::size_t(sound)]));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_GAIN, float(gain));
        alSourcef(s, AL_PITCH, float(pitch));
        alSourcePlay(s);
    }
    void stop(int v) override { alSourceStop(sources_[std::size_t(v)]); }
    void set_gain(int v, double g) override { alSourcef(sources_[std::size_t(v)], AL_GAIN, float(g)); }
    void set_pitch(int v, double p) override { alSourcef(sources_[std::size_t(v)], AL_PITCH, float(p)); }
    bool sounding(int v) override {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[std::size_t(v)], AL_SOURCE_STATE, &state);
        // A paused source does not count, so voices held by suspend() answer false until it
        // resumes them.
        return state == AL_PLAYING;
    }

    // The listener's gain scales every source: the mute, without touching the voices.
    void set_master(double g) override { alListenerf(AL_GAIN, float(g)); }

    void suspend(bool away) override {
        if (away) {
            held_.clear();
            for (ALuint s : sources_) {
                ALint state = AL_STOPPED;
                alGetSourcei(s, AL_SOURCE_STATE, &state);
                // Voices that had ended or were stopped are left out, so coming back does not
                // start them again.
                if (state != AL_PLAYING) continue;
                alSourcePause(s);
                held_.push_back(s);
            }
        } else {
            // Playing a paused source carries on from where it was paused.
            for (ALuint s : held_) alSourcePlay(s);
            held_.clear();
        }
    }

private:
    void drop_sources() {
        // The held names are about to be deleted and must not be played on resuming.
        held_.clear();
        if (sources_.empty()) return;
        for (ALuint s : sources_) alSourceStop(s);
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
        sources_.clear();
    }

    ALCdevice* dev_;
    ALCcontext* ctx_;
    std::vector<ALuint> buffers_;
    std::vector<ALuint> sources_;
    std::vector<ALuint> held_;  // paused while the game is away
};

// Returns null when no device or context can be had, with whatever was opened closed again. A null
// name asks for the default device.
std::unique_ptr<voice_device> open_openal(const char* device_name) {
    ALCdevice* dev = alcOpenDevice(device_name);
    if (!dev) return nullptr;
    // The default share of mono sources may be below the pool the game asks for.
    const ALCint attrs[] = {ALC_MONO_SOURCES, 224, ALC_STEREO_SOURCES, 32, 0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    // A device that refuses the requested source counts may still accept its own defaults.
    if (!ctx) ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    return std::make_unique<openal_voices>(dev, ctx);
}

}  // namespace

// Gives a mixer with or without a device, so callers need no separate path for silence.
std::unique_ptr<sound_mixer> open_sound(const std::string& asset_dir, const char* device_name) {
    std::unique_ptr<sound_mixer> m;
    if (auto dev = open_openal(device_name)) {
        m = std::make_unique<sound_mixer>(std::move(dev), false);
    } else {
        // Static, so the message is printed once per run however often sound is opened.
        static bool said = false;
        if (!said) std::fprintf(stderr, "marelle: no sound device, the game runs silent\n");
        said = true;
        m = std::make_unique<sound_mixer>(std::make_unique<silent_voices>(), true);
    }
    m->load_dir(asset_dir + "/sounds");
    return m;
}

}  // namespace plat
