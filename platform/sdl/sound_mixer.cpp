// The voice pool and per-sound gain and pitch, shared by the OpenAL and the
// silent devices so the game hears (or would hear) the same thing on both.
#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/vorbis.h"

namespace plat {

// Keeps only the length. Its place in lengths_ms_ is the sound number start() looks up, so each
// accepted sound must append exactly one entry.
bool silent_voices::add_sound(const pcm_sound& s) {
    lengths_ms_.push_back(s.duration_ms());
    return true;
}

// The list of timed voices is cleared with the pool, since a number left from a larger pool would
// index past the end of a smaller one.
int silent_voices::make_voices(int n) {
    voices_.assign(std::size_t(n), voice{});
    timed_.clear();
    timed_.reserve(std::size_t(n));
    return n;
}

void silent_voices::start(int v, int sound, bool loop, double, double pitch) {
    auto& x = voices_[std::size_t(v)];
    x.on = true;
    x.loop = loop;
    x.pitch = pitch;
    x.left_ms = lengths_ms_[std::size_t(sound)];
    // stop() leaves a voice in timed_ until the next advance(), so one restarted before then is
    // still listed. Adding it twice would take its time off twice a tick.
    if (!loop && !x.timed) {
        x.timed = true;
        timed_.push_back(v);
    }
}

// A loop sounds until it is stopped; a one-shot of zero length does not sound even just after its
// start.
bool silent_voices::sounding(int v) {
    const auto& x = voices_[std::size_t(v)];
    return x.on && (x.loop || x.left_ms > 0);
}

void silent_voices::advance(double ms) {
    // Only the one-shots sounding are gone through, not the whole pool; one
    // stopped or made a loop since leaves the list here.
    for (std::size_t i = 0; i < timed_.size();) {
        auto& x = voices_[std::size_t(timed_[i])];
        if (x.on && !x.loop) {
            // Pitch speeds up the sound's own time: at pitch 2, a 100 ms sound is over after 50 ms
            // of ticks.
            x.left_ms -= ms * x.pitch;
            if (x.left_ms <= 0) x.on = false;
        }
        if (x.on && !x.loop) {
            ++i;
            continue;
        }
        x.timed = false;
        // The last entry fills the hole and i stays put, so the voice moved here is looked at
        // next.
        timed_[i] = timed_.back();
        timed_.pop_back();
    }
}

sound_mixer::sound_mixer(std::unique_ptr<voice_device> dev, bool silent) : dev_(std::move(dev)), silent_(silent) {
    // The pool is still empty here, so this call makes the first voices.
    set_channels(default_channels);
}

sound_mixer::~sound_mixer() {
    // The device goes before the sounds it plays.
    if (dev_) {
        for (int v = 0; v < channels(); ++v) dev_->stop(v);
        dev_.reset();
    }
}

bool sound_mixer::add_sound(const std::string& name, const pcm_sound& s) {
    // A duplicate name is turned down before the device sees it, and nothing is recorded if the
    // device refuses. This keeps the device's sound numbers equal to the indices in sounds_.
    if (index_.count(name) || !dev_->add_sound(s)) return false;
    index_.emplace(name, int(sounds_.size()));
    sounds_.push_back(sound{});
    return true;
}

int sound_mixer::load_dir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "marelle: no sound folder %s\n", dir.c_str());
        return 0;
    }
    auto lower_ext = [](const fs::path& p) {
        auto ext = p.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return ext;
    };
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        auto ext = lower_ext(e.path());
        if ((ext == ".wav" || ext == ".ogg") && e.is_regular_file(ec)) files.push_back(e.path());
    }
    // Sorted, so sound numbers do not depend on the file system's order.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& f : files) {
        pcm_sound s;
        std::string err;
        const bool vorbis = lower_ext(f) == ".ogg";
        if (!(vorbis ? load_vorbis(f.string(), s, err) : load_wav(f.string(), s, err))) {
            std::fprintf(stderr, "marelle: cannot read sound %s: %s\n", f.string().c_str(), err.c_str());
            continue;
        }
        // With lower-case extensions a.ogg sorts before a.wav, so the .ogg takes the name and the
        // .wav is refused here and reported.
        if (add_sound(f.stem().string(), s)) ++loaded;
        else std::fprintf(stderr, "marelle: cannot load sound %s\n", f.string().c_str());
    }
    return loaded;
}

int sound_mixer::find(const std::string& name) {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    // insert() succeeds only the first time, so a name asked for every frame is reported once.
    if (warned_.insert(name).second) std::fprintf(stderr, "marelle: no sound named \"%s\"\n", name.c_str());
    return -1;
}

// Takes the first voice that is unused or has ended, otherwise the one-shot started longest ago,
// which is cut off. Returns -1 when loops hold the whole pool.
int sound_mixer::free_voice() {
    int oldest = -1;
    for (int v = 0; v < channels(); ++v) {
        auto& x = voices_[std::size_t(v)];
        if (x.sound < 0) return v;
        if (!dev_->sounding(v)) {
            // Nothing tells the mixer that a sound has ended; the record is cleared only when a
            // voice is sought.
            x.sound = -1;
            return v;
        }
        if (!x.loop && (oldest < 0 || x.started < voices_[std::size_t(oldest)].started)) oldest = v;
    }
    return oldest;
}

void sound_mixer::play(const std::string& name, bool loop) {
    int s = find(name);
    if (s < 0) return;
    // A loop and a one-shot of the same sound do not hold each other back, and a stopped voice has
    // sound -1, so stop() then play() in one tick starts it again.
    for (const auto& x : voices_)
        if (x.sound == s && x.tick == ticks_ && x.loop == loop) return;
    int v = free_voice();
    if (v < 0) return;  // every voice holds a loop: a loop outlives a one-shot
    auto& x = voices_[std::size_t(v)];
    x.sound = s;
    x.loop = loop;
    x.started = ++plays_;
    x.tick = ticks_;
    const auto& snd = sounds_[std::size_t(s)];
    // The voice may be a stolen one that is still sounding, so the device's start() has to replace
    // what it plays.
    dev_->start(v, s, loop, snd.gain, snd.pitch);
}

void sound_mixer::stop(const std::string& name) {
    int s = find(name);
    if (s < 0) return;
    for (int v = 0; v < channels(); ++v)
        if (voices_[std::size_t(v)].sound == s) {
            dev_->stop(v);
            voices_[std::size_t(v)].sound = -1;
        }
}

void sound_mixer::stop_all() {
    for (int v = 0; v < channels(); ++v)
        if (voices_[std::size_t(v)].sound >= 0) {
            dev_->stop(v);
            voices_[std::size_t(v)].sound = -1;
        }
}

void sound_mixer::apply_gain(int s) {
    double g = sounds_[std::size_t(s)].gain;
    for (int v = 0; v < channels(); ++v)
        if (voices_[std::size_t(v)].sound == s) dev_->set_gain(v, g);
}

void sound_mixer::set_gain(const std::string& name, double gain, double ms) {
    int s = find(name);
    if (s < 0) return;
    gain = std::max(0.0, gain);
    auto& snd = sounds_[std::size_t(s)];
    snd.target = gain;
    auto sl = std::find(sliding_.begin(), sliding_.end(), s);
    // A change at once also ends a slide under way, or the next tick would move the gain again.
    if (ms <= 0 || snd.gain == gain) {
        snd.gain = gain;
        snd.per_ms = 0;
        if (sl != sliding_.end()) sliding_.erase(sl);
        apply_gain(s);
        return;
    }
    // From gain 1 to 0 over 500 ms this is -0.002 a millisecond, so a 50 ms tick brings it to 0.9.
    // A new call in mid-slide starts from the gain reached so far.
    snd.per_ms = (gain - snd.gain) / ms;
    if (sl == sliding_.end()) sliding_.push_back(s);
}

void sound_mixer::set_pitch(const std::string& name, double pitch) {
    int s = find(name);
    if (s < 0) return;
    // OpenAL refuses a pitch that is not positive.
    pitch = std::clamp(pitch, 0.01, 16.0);
    // Kept for later plays too, as play() passes it to the device.
    sounds_[std::size_t(s)].pitch = pitch;
    for (int v = 0; v < channels(); ++v)
        if (voices_[std::size_t(v)].sound == s) dev_->set_pitch(v, pitch);
}

bool sound_mixer::is_playing(const std::string& name) {
    int s = find(name);
    if (s < 0) return false;
    // The device is asked as well, because a voice keeps its sound number after a one-shot ends.
    for (int v = 0; v < channels(); ++v)
        if (voices_[std::size_t(v)].sound == s && dev_->sounding(v)) return true;
    return false;
}

int sound_mixer::voices_playing() {
    int n = 0;
    for (int v = 0; v < channels(); ++v)
        if (voices_[std::size_t(v)].sound >= 0 && dev_->sounding(v)) ++n;
    return n;
}

double sound_mixer::gain_of(const std::string& name) const {
    // Looks the name up directly rather than through find(), so an unknown name gives no warning.
    auto it = index_.find(name);
    return it == index_.end() ? -1 : sounds_[std::size_t(it->second)].gain;
}

void sound_mixer::set_channels(int n) {
    n = std::clamp(n, 1, 256);
    if (n == channels()) return;
    // Must come before make_voices(), while the old voice numbers still stand.
    stop_all();
    int made = dev_->make_voices(n);
    if (made < n) std::fprintf(stderr, "marelle: only %d of %d sound channels\n", made, n);
    // Sized to what the device made, so channels() can be below n, and asking for n again then
    // tries afresh.
    voices_.assign(std::size_t(std::max(made, 0)), voice{});
}

void sound_mixer::tick(double ms) {
    ++ticks_;
    for (std::size_t i = 0; i < sliding_.size();) {
        int s = sliding_[i];
        auto& snd = sounds_[std::size_t(s)];
        snd.gain += snd.per_ms * ms;
        // The slope's sign tells which side the target is reached from; a step past it is set back
        // to the target exactly.
        bool done = snd.per_ms > 0 ? snd.gain >= snd.target : snd.gain <= snd.target;
        if (done) {
            snd.gain = snd.target;
            snd.per_ms = 0;
            sliding_[i] = sliding_.back();
            sliding_.pop_back();
        } else {
            ++i;
        }
        // Uses s, read before the removal, since sliding_[i] may by now be another sound or past
        // the end. The last step is thus sent to the voices too.
        apply_gain(s);
    }
    dev_->advance(ms);
}

}  // namespace plat

namespace plat {

void sound_mixer::suspend(bool away) { dev_->suspend(away); }

void sound_mixer::set_master_gain(double g) {
    master_ = std::clamp(g, 0.0, 1.0);
    dev_->set_master(master_);
}

}  // namespace plat
