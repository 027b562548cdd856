// Sound: reading WAV files, the voice pool and gain slides (on silent voices,
// which keep time like real ones), and OpenAL itself on its null output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sdl/vorbis.h"
#include "platform/sdl/wav.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

// OpenAL reads its drivers once, at its first use; machines without a sound
// card (and with one: tests should not make noise) get its null output.
const bool null_output = [] {
    // The last argument, 0, keeps a value already set in the environment, so a run can pick
    // another driver from outside. As the initialiser of a namespace-scope constant, this takes
    // effect before the tests below open a device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

// Low byte first, as RIFF files store numbers: 44100 is 0xAC44 and goes out as 44 AC. Bits above
// the sixteenth are dropped.
void put16(bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// The low half goes first, so the four bytes are little-endian too: 0x00010002 becomes 02 00 01
// 00.
void put32(bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Four characters are copied from id, so a shorter name needs its trailing space, as in "fmt ".
// The default of claimed stands for "write the true size"; another value is written as it is,
// which lets a test make a header that lies about its body.
void chunk(bytes& b, const char* id, const bytes& body, std::uint32_t claimed = 0xFFFFFFFE) {
    b.insert(b.end(), id, id + 4);
    put32(b, claimed == 0xFFFFFFFE ? std::uint32_t(body.size()) : claimed);
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the size field: a body of
    // 3 bytes says 3 and takes up 4. With a claimed size no pad is added, so the file ends exactly
    // where the body does.
    if ((body.size() & 1) && claimed == 0xFFFFFFFE) b.push_back(0);
}
// Builds the 16-byte body of a PCM fmt chunk. The byte rate and the frame size are derived from
// the other values: 44100 Hz, mono, 16 bits gives 88200 bytes a second and 2 bytes a frame.
bytes fmt(unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
    bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    return b;
}
// The outer tag 0xFFFE says that the real format is in the extension, so a reader has to look at
// sub_tag to tell PCM (1) from float (3).
bytes extensible(unsigned sub_tag, unsigned channels, unsigned rate, unsigned bits) {
    bytes b = fmt(0xFFFE, channels, rate, bits);
    // The size of what follows: 2 bytes of valid bits, 4 of speaker mask and 16 of GUID.
    put16(b, 22);
    put16(b, bits);
    // Speaker mask: 4 is front centre for mono, 3 is front left plus front right.
    put32(b, channels == 1 ? 4 : 3);
    // The sub-format GUID opens with the format tag; the 14 bytes of guid_tail fill it up to 16.
    put16(b, sub_tag);
    const std::uint8_t guid_tail[] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    b.insert(b.end(), guid_tail, guid_tail + sizeof guid_tail);
    return b;
}
// n counts bytes, not frames: samples(200) is 100 frames of 16-bit mono. It also serves as filler
// for chunks whose content does not matter.
bytes samples(std::size_t n) { return bytes(n, 0x11); }
bytes riff(const bytes& chunks) {
    bytes b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header but counts the four letters of WAVE, hence
    // the 4.
    put32(b, std::uint32_t(chunks.size() + 4));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
// A mono 16-bit file at 44.1 kHz lasting ms milliseconds.
bytes mono16(double ms) {
    bytes c;
    chunk(c, "fmt ", fmt(1, 1, 44100, 16));
    // The product is cut to whole frames before it is doubled, so the data never ends in half a
    // sample: 100 ms is 4410 frames, 8820 bytes.
    chunk(c, "data", samples(std::size_t(44.1 * ms) * 2));
    return riff(c);
}

TEST(Wav, ReadsWhatWritersWrite) {
    struct row {
        const char* name;
        bytes file;
        int channels, bits, rate;
        std::size_t frames;
    };
    // The expected frames in the rows are data bytes divided by the frame size (channels times
    // bytes a sample).
    bytes with_extras, odd_chunk, streamed, ext, data_first, stereo8;
    chunk(with_extras, "LIST", samples(26));
    chunk(with_extras, "fmt ", fmt(1, 1, 44100, 16));
    chunk(with_extras, "fact", samples(4));
    chunk(with_extras, "data", samples(200));
    chunk(with_extras, "id3 ", samples(10));
    chunk(odd_chunk, "fmt ", fmt(1, 1, 22050, 16));
    // A reader that steps over 3 bytes instead of 4 would look for the data chunk one byte too
    // early and miss it.
    chunk(odd_chunk, "junk", samples(3));  // padded to 4
    chunk(odd_chunk, "data", samples(100));
    chunk(streamed, "fmt ", fmt(1, 1, 44100, 16));
    // The claimed size runs far past the end of the file, so the reader has to settle for the 101
    // bytes that are there: 50 whole frames, the odd byte left out.
    chunk(streamed, "data", samples(101), 0xFFFFFFFF);  // a size never filled in; half a frame at the end
    chunk(ext, "fmt ", extensible(1, 2, 48000, 16));
    // Stereo at 16 bits takes 4 bytes a frame: 400 bytes are 100 frames.
    chunk(ext, "data", samples(400));
    chunk(data_first, "data", samples(64));
    // The frame size is still unknown when the data chunk is met, so the reader cannot count on
    // the order of the two: 64 bytes turn out to be 32 frames.
    chunk(data_first, "fmt ", fmt(1, 1, 8000, 16));
    chunk(stereo8, "fmt ", fmt(1, 2, 11025, 8));
    chunk(stereo8, "data", samples(50));
    const row rows[] = {
        {"plain", mono16(100), 1, 16, 44100, 4410},
        {"other chunks around", riff(with_extras), 1, 16, 44100, 100},
        {"an odd chunk, padded", riff(odd_chunk), 1, 16, 22050, 50},
        {"data size left unwritten", riff(streamed), 1, 16, 44100, 50},
        {"extensible header", riff(ext), 2, 16, 48000, 100},
        {"data before fmt", riff(data_first), 1, 16, 8000, 32},
        {"8-bit stereo", riff(stereo8), 2, 8, 11025, 25},
    };
    for (const auto& r : rows) {
        plat::pcm_sound s;
        std::string err;
        // Stops at the first file refused, since the fields compared below would mean nothing
        // then.
        ASSERT_TRUE(plat::parse_wav(r.file.data(), r.file.size(), s, err)) << r.name << ": " << err;
        EXPECT_EQ(s.channels, r.channels) << r.name;
        EXPECT_EQ(s.bits, r.bits) << r.name;
        EXPECT_EQ(s.rate, r.rate) << r.name;
        EXPECT_EQ(s.frames(), r.frames) << r.name;
    }
    plat::pcm_sound s;
    std::string err;
    auto plain = mono16(1000);
    ASSERT_TRUE(plat::parse_wav(plain.data(), plain.size(), s, err));
    EXPECT_NEAR(s.duration_ms(), 1000, 0.1);
}

TEST(Wav, RefusesWhatItCannotPlay) {
    struct row {
        const char* name;
        bytes file;
    };
    // Puts a format before 64 bytes of good data, so the format is the one thing left to refuse.
    auto with = [](const bytes& format) {
        bytes c;
        chunk(c, "fmt ", format);
        chunk(c, "data", samples(64));
        return riff(c);
    };
    bytes no_fmt, no_data, short_fmt;
    chunk(no_fmt, "data", samples(64));
    chunk(no_data, "fmt ", fmt(1, 1, 44100, 16));
    // 8 bytes, half of the 16 that a PCM format needs.
    chunk(short_fmt, "fmt ", samples(8));
    chunk(short_fmt, "data", samples(64));
    auto truncated = mono16(10);
    // The RIFF header takes 12 bytes and the chunk header 8, so the fmt body starts at byte 20 and
    // 10 of its 16 bytes are left, while its size field still says 16.
    truncated.resize(30);  // inside the fmt chunk
    bytes not_riff = mono16(10);
    // One letter of the signature changes; the rest stays a well-formed file, so the refusal has
    // to come from the signature.
    std::memcpy(not_riff.data(), "RIFX", 4);
    const row rows[] = {
        {"empty", {}},
        {"not RIFF", not_riff},
        {"no fmt", riff(no_fmt)},
        {"no data", riff(no_data)},
        {"fmt too short", riff(short_fmt)},
        {"cut inside fmt", truncated},
        {"float", with(fmt(3, 1, 44100, 32))},
        {"extensible float", with(extensible(3, 1, 44100, 32))},
        {"ADPCM", with(fmt(2, 1, 44100, 4))},
        {"24-bit", with(fmt(1, 1, 44100, 24))},
        {"six channels", with(fmt(1, 6, 44100, 16))},
        {"no sample rate", with(fmt(1, 1, 0, 16))},
    };
    for (const auto& r : rows) {
        plat::pcm_sound s;
        std::string err;
        EXPECT_FALSE(plat::parse_wav(r.file.data(), r.file.size(), s, err)) << r.name;
        // A refusal must also give a reason, which the caller can print.
        EXPECT_FALSE(err.empty()) << r.name;
    }
}

// Silent voices that also remember the gain and pitch each voice was last given.
class spy_voices : public plat::silent_voices {
public:
    // The maps and the master gain belong to the fixture. The mixer takes over the voices
    // themselves, so these references are how a test still sees what they were told.
    std::map<int, double>& gains;
    std::map<int, double>& pitches;
    double& master;
    spy_voices(std::map<int, double>& g, std::map<int, double>& p, double& m) : gains(g), pitches(p), master(m) {}
    void set_master(double g) override { master = g; }
    // Keeps a note of the values, then lets the silent voice start its clock; without the base
    // call the sound would have no time to run out.
    void start(int v, int sound, bool loop, double gain, double pitch) override {
        gains[v] = gain;
        pitches[v] = pitch;
        silent_voices::start(v, sound, loop, gain, pitch);
    }
    // Noted but not passed on, since loudness has no bearing on how long a sound lasts. Pitch
    // does, so set_pitch below hands it to the base.
    void set_gain(int v, double g) override { gains[v] = g; }
    void set_pitch(int v, double p) override {
        pitches[v] = p;
        silent_voices::set_pitch(v, p);
    }
};

// Sounds "tick" (100 ms), "a", "b", "c" (1 s each) and "song" (1 s, looped).
struct mixer : ::testing::Test {
    // Declared before the mixer, whose voices hold references to them: members are built in this
    // order and destroyed in reverse.
    std::map<int, double> gains, pitches;
    double master = 1;
    plat::sound_mixer m{std::make_unique<spy_voices>(gains, pitches, master), true};
    void SetUp() override {
        // The first element is spelt as a std::pair to fix the element type of the list; the bare
        // braces after it convert to that type.
        for (auto [name, ms] : {std::pair{"tick", 100.0}, {"a", 1000.0}, {"b", 1000.0}, {"c", 1000.0}, {"song", 1000.0}}) {
            auto f = mono16(ms);
            plat::pcm_sound s;
            std::string err;
            ASSERT_TRUE(plat::parse_wav(f.data(), f.size(), s, err));
            ASSERT_TRUE(m.add_sound(name, s));
        }
    }
    // Advances the mixer by n frames of a 60 Hz game, one tick each, about 16.7 ms.
    void frames(int n) {
        for (int i = 0; i < n; ++i) m.tick(1000.0 / 60);
    }
};

TEST_F(mixer, OneShotsLastTheirLengthLoopsUntilStopped) {
    EXPECT_EQ(m.channels(), plat::sound_mixer::default_channels);
    m.play("tick", false);
    m.play("song", true);
    EXPECT_TRUE(m.is_playing("tick"));
    frames(5);  // 83 ms
    EXPECT_TRUE(m.is_playing("tick"));
    frames(2);  // 117 ms
    EXPECT_FALSE(m.is_playing("tick"));
    // Ten seconds, ten times the length of the song.
    frames(600);
    EXPECT_TRUE(m.is_playing("song"));
    m.stop("song");
    EXPECT_FALSE(m.is_playing("song"));
}

TEST_F(mixer, PitchChangesHowLongASoundLasts) {
    // Length is divided by pitch: the 100 ms sound lasts 50 ms at pitch 2 and 200 ms at pitch 0.5.
    m.set_pitch("tick", 2);
    m.play("tick", false);
    frames(4);  // 67 ms at double speed: past its end
    EXPECT_FALSE(m.is_playing("tick"));
    m.set_pitch("tick", 0.5);
    m.play("tick", false);
    frames(11);  // 183 ms at half speed: still going
    EXPECT_TRUE(m.is_playing("tick"));
    // The 183 ms at half speed used up about 92 ms of the sound. The 8 ms left last about 2 ms at
    // pitch 4, so one frame is enough.
    m.set_pitch("tick", 4);  // a playing voice follows
    frames(1);
    EXPECT_FALSE(m.is_playing("tick"));
    EXPECT_DOUBLE_EQ(pitches.begin()->second, 4);
}

TEST_F(mixer, StopStopsEveryVoiceOfTheSoundAndNoOther) {
    m.play("a", false);
    // Keeps the next start of "a" out of the tick of the first one; in the same tick the two would
    // count as one voice and the total would be 3.
    frames(1);
    m.play("a", false);
    m.play("song", true);
    m.play("b", false);
    EXPECT_EQ(m.voices_playing(), 4);
    m.stop("a");
    EXPECT_FALSE(m.is_playing("a"));
    EXPECT_TRUE(m.is_playing("song"));
    EXPECT_TRUE(m.is_playing("b"));
    m.stop_all();
    EXPECT_EQ(m.voices_playing(), 0);
}

// Two fingers starting the same slide in one frame would start two copies in
// step, which only add up (+6 dB): the second start is the first one. A frame
// later it is a second voice of its own.
TEST_F(mixer, ASoundStartedTwiceInOneTickSoundsOnce) {
    m.play("song", true);
    m.play("song", true);
    m.play("a", false);
    m.play("a", false);
    m.play("song", false);  // a one-shot of the loop's sound is another voice
    // The song's loop, "a", and the song's one-shot; the two repeats add nothing.
    EXPECT_EQ(m.voices_playing(), 3);
    frames(1);
    m.play("a", false);
    EXPECT_EQ(m.voices_playing(), 4);
    // Stopping goes by name, so the loop and the one-shot of the song both end.
    m.stop("song");
    EXPECT_FALSE(m.is_playing("song"));
}

TEST_F(mixer, AFullPoolGivesUpItsOldestOneShot) {
    // No tick passes between the starts below, so "oldest" has to follow the order of the calls,
    // not the clock. With song, a and b in the three voices, c takes the voice of a.
    m.set_channels(3);
    EXPECT_EQ(m.channels(), 3);
    m.play("song", true);  // oldest of all, but a loop
    m.play("a", false);
    m.play("b", false);
    m.play("c", false);
    EXPECT_TRUE(m.is_playing("song"));
    EXPECT_FALSE(m.is_playing("a"));
    EXPECT_TRUE(m.is_playing("b"));
    EXPECT_TRUE(m.is_playing("c"));
    // Now b is the one-shot that started first, so it gives way.
    m.play("a", false);
    EXPECT_FALSE(m.is_playing("b"));
    EXPECT_TRUE(m.is_playing("c"));

    // Changing the size of the pool empties it, so the song has to be started again.
    m.set_channels(1);
    m.play("song", true);
    m.play("tick", false);  // nothing to take from a loop
    EXPECT_TRUE(m.is_playing("song"));
    EXPECT_FALSE(m.is_playing("tick"));
}

TEST_F(mixer, FinishedVoicesAreReused) {
    m.set_channels(2);
    m.play("a", false);
    // About 1017 ms, just past the end of "a": both voices are free again for b and c.
    frames(61);
    m.play("b", false);
    m.play("c", false);
    EXPECT_TRUE(m.is_playing("b"));
    EXPECT_TRUE(m.is_playing("c"));
}

// One voice played again, stopped or not, with another sound or as a loop:
// it lasts as its last start says, its time counted once a tick.
TEST_F(mixer, AVoicePlayedAgainLastsAsItsLastStartSays) {
    struct row {
        const char* what;
        const char* first;
        bool first_loop, stop_first;
        const char* then;
        bool then_loop;
        int frames;  // after the second start
        bool playing;
    };
    const row rows[] = {
        {"a one-shot taken by a short one ends with the short one", "a", false, false, "tick", false, 5, true},
        {"... and not before nor after", "a", false, false, "tick", false, 7, false},
        {"a one-shot stopped, then a loop on its voice goes on", "a", false, true, "song", true, 120, true},
        {"a loop stopped, then a one-shot on its voice ends", "song", true, true, "tick", false, 7, false},
        {"a one-shot played twice lasts from the second", "tick", false, true, "tick", false, 5, true},
    };
    for (const auto& r : rows) {
        m.set_channels(2);  // changed back and forth: a fresh pool
        m.set_channels(1);
        m.play(r.first, r.first_loop);
        // 50 ms, half of a tick. In the last row 8 frames (133 ms) pass from the first start but 5
        // (83 ms) from the second, so a voice still timed from its first start would already have
        // ended.
        frames(3);
        if (r.stop_first) m.stop(r.first);
        m.play(r.then, r.then_loop);
        frames(r.frames);
        EXPECT_EQ(m.is_playing(r.then), r.playing) << r.what;
        // The count also shows that nothing of the first sound is left in the pool.
        EXPECT_EQ(m.voices_playing(), r.playing ? 1 : 0) << r.what;
    }
}

TEST_F(mixer, GainSlidesOverTimeOnPlayingAndLaterVoices) {
    m.play("song", true);
    m.set_gain("song", 0, 100);
    // A slide with a duration changes nothing by itself; the gain moves at the next tick.
    EXPECT_DOUBLE_EQ(m.gain_of("song"), 1);
    m.tick(25);
    // The slide is linear: from 1 to 0 in 100 ms, a quarter is gone after 25 ms.
    EXPECT_NEAR(m.gain_of("song"), 0.75, 1e-9);
    EXPECT_NEAR(gains[0], 0.75, 1e-9);
    m.tick(50);
    // Ticks have passed since the first start, so this loop gets a voice of its own, number 1.
    m.play("song", true);  // starts where the slide is
    EXPECT_NEAR(gains[1], 0.25, 1e-9);
    m.tick(50);
    EXPECT_DOUBLE_EQ(m.gain_of("song"), 0);  // lands on the target, not past it
    EXPECT_DOUBLE_EQ(gains[0], 0);
    EXPECT_DOUBLE_EQ(gains[1], 0);
    m.tick(50);
    EXPECT_DOUBLE_EQ(m.gain_of("song"), 0);

    m.set_gain("song", 0.8, 200);  // up again, then cut short
    m.tick(100);
    // Half of the 200 ms takes it halfway from 0 to 0.8.
    EXPECT_NEAR(m.gain_of("song"), 0.4, 1e-9);
    // A duration of 0 applies at once, without a tick, and drops the slide under way: the tick
    // after it leaves the gain at 0.1 instead of climbing on towards 0.8.
    m.set_gain("song", 0.1, 0);
    EXPECT_DOUBLE_EQ(gains[0], 0.1);
    m.tick(100);
    EXPECT_DOUBLE_EQ(m.gain_of("song"), 0.1);
}

TEST_F(mixer, GainAndPitchOfASoundNotPlayingReachItsNextPlay) {
    m.set_gain("a", 0.5, 0);
    m.set_pitch("a", 1.5);
    m.set_gain("b", 0, 1000);
    // The slide of b runs although b is not playing: half of its 1000 ms brings it to 0.5, where
    // its next voice starts.
    m.tick(500);
    m.play("a", false);
    m.play("b", false);
    EXPECT_DOUBLE_EQ(gains[0], 0.5);
    EXPECT_DOUBLE_EQ(pitches[0], 1.5);
    EXPECT_NEAR(gains[1], 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(pitches[1], 1);
}

// The mute turns the whole mix down and nothing else: what plays goes on, keeps
// its time and its own gain, and is heard again when the sound comes back.
TEST_F(mixer, TheMuteSilencesTheMixButEverySoundGoesOn) {
    m.set_gain("song", 0.4, 0);
    m.play("song", true);
    m.play("a", false);
    m.set_master_gain(0);
    EXPECT_EQ(master, 0);
    frames(30);
    EXPECT_TRUE(m.is_playing("song"));
    EXPECT_TRUE(m.is_playing("a"));
    // The mute goes to the voices as a master gain, so the gain of the sound itself stays as it
    // was set.
    EXPECT_DOUBLE_EQ(m.gain_of("song"), 0.4);
    frames(40);  // past a's second
    EXPECT_FALSE(m.is_playing("a"));
    m.set_master_gain(1);
    EXPECT_EQ(master, 1);
    EXPECT_TRUE(m.is_playing("song"));
    m.set_master_gain(7);  // never louder than the mix
    EXPECT_EQ(master, 1);
}

TEST_F(mixer, UnknownNamesDoNothingAndAreReportedOnce) {
    testing::internal::CaptureStderr();
    m.play("nope", false);
    m.play("nope", true);
    m.set_gain("nope", 0.5, 10);
    EXPECT_FALSE(m.is_playing("nope"));
    m.stop("nope");
    m.tick(20);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.voices_playing(), 0);
    EXPECT_NE(said.find("nope"), std::string::npos);
    // The first and the last place are the same when the name is printed once. They would also
    // agree if it were missing, which the check above rules out.
    EXPECT_EQ(said.find("nope"), said.rfind("nope")) << said;
}

// A sounds folder as the asset tool leaves it, plus what a hand may add.
struct sound_folder : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The folder carries the name of the running test, so two tests of this fixture do not
        // share files.
        dir = fs::temp_directory_path() /
              ("marelle_sound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir / "sounds");
        write("jump.wav", mono16(50));
        // The extension is matched whatever its case, while the name keeps its own: the sound is
        // played as "LAND".
        write("LAND.WAV", mono16(50));
        write("music.wav", mono16(1000));
        write("notes.txt", {'h', 'i'});
        // Cut off after the signature: it has to be reported by name without keeping the good
        // files from loading.
        write("broken.wav", {'R', 'I', 'F', 'F'});
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const char* name, const bytes& b) {
        std::ofstream f(dir / "sounds" / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
};

TEST_F(sound_folder, WithNoDeviceTheGameRunsSilentButKeepsTime) {
    testing::internal::CaptureStderr();
    // A device name that cannot be opened forces the fall back to silent voices.
    auto m = plat::open_sound(dir.string(), "no such device");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken.wav"), std::string::npos) << said;
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->silent());
    m->play("music", true);
    m->play("jump", false);
    m->play("LAND", false);
    EXPECT_TRUE(m->is_playing("music"));
    EXPECT_TRUE(m->is_playing("jump"));
    EXPECT_TRUE(m->is_playing("LAND"));
    // Past the 50 ms of the jump; the music is a loop and goes on.
    m->tick(60);
    EXPECT_FALSE(m->is_playing("jump"));
    EXPECT_TRUE(m->is_playing("music"));
}

TEST_F(sound_folder, OpenALPlaysAndStops) {
    auto m = plat::open_sound(dir.string());
    ASSERT_TRUE(m);
    if (m->silent()) GTEST_SKIP() << "OpenAL has no output here, not even its null one";
    EXPECT_EQ(m->channels(), plat::sound_mixer::default_channels);
    m->play("music", true);
    m->play("jump", false);
    m->play("nope", false);
    EXPECT_TRUE(m->is_playing("music"));
    EXPECT_TRUE(m->is_playing("jump"));
    // The null output mixes in real time: a 50 ms sound ends on its own.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // No tick is called here, so the end has to show in is_playing itself. The three seconds keep
    // a stalled output from hanging the test.
    while (m->is_playing("jump") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(m->is_playing("jump"));
    EXPECT_TRUE(m->is_playing("music"));
    m->set_gain("music", 0.2, 50);
    m->set_pitch("music", 1.5);
    // Longer than the 50 ms slide, so the gain rests exactly on its target.
    m->tick(60);
    EXPECT_DOUBLE_EQ(m->gain_of("music"), 0.2);
    m->set_channels(8);
    EXPECT_EQ(m->channels(), 8);
    EXPECT_FALSE(m->is_playing("music"));  // new voices start quiet
    m->play("music", true);
    m->stop("music");
    EXPECT_FALSE(m->is_playing("music"));
}

TEST_F(sound_folder, ThePlatformAlwaysHasAnAudioBackend) {
    plat::sdl_platform p;
    // There is no backend until open_audio is called, so a caller has to open it before using
    // audio().
    EXPECT_EQ(p.audio(), nullptr);
    p.open_audio(dir.string());
    ASSERT_NE(p.audio(), nullptr);
    p.audio()->play("music", true);
    EXPECT_TRUE(p.audio()->is_playing("music"));
    p.audio()->stop_all();
    EXPECT_FALSE(p.audio()->is_playing("music"));
}

}  // namespace

// The page's sounds are Ogg Vorbis: decoded by stb_vorbis to the same 16-bit
// samples the WAV reader gives, at their own rate and length; a broken file is
// reported and skipped.
TEST(Vorbis, DecodesToTheSamplesOfItsSource) {
    if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sox to encode with";
    const fs::path dir = fs::temp_directory_path() / ("marelle_vorbis_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    struct tcase {
        const char* name;
        int rate, channels;
        double seconds;
    };
    const tcase cases[] = {{"tone", 44100, 1, 0.3}, {"stereo", 22050, 2, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The WAV stays outside the sounds folder and the Ogg goes inside, so "tone", played at
        // the end, can come from the Ogg file alone.
        const std::string wav = (dir / (std::string(c.name) + ".wav")).string();
        const std::string ogg = (dir / "sounds" / (std::string(c.name) + ".ogg")).string();
        const std::string make = "sox -n -r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) +
                                 " -b 16 '" + wav + "' synth " + std::to_string(c.seconds) + " sine 440 vol 0.5";
        ASSERT_EQ(std::system(make.c_str()), 0);
        ASSERT_EQ(std::system(("sox '" + wav + "' -C 4 '" + ogg + "'").c_str()), 0);
        plat::pcm_sound from_wav, from_ogg;
        std::string err;
        ASSERT_TRUE(plat::load_wav(wav, from_wav, err)) << err;
        ASSERT_TRUE(plat::load_vorbis(ogg, from_ogg, err)) << err;
        EXPECT_EQ(from_ogg.channels, c.channels);
        EXPECT_EQ(from_ogg.bits, 16);
        EXPECT_EQ(from_ogg.rate, c.rate);
        EXPECT_EQ(from_ogg.frames(), from_wav.frames());
        // Lossy, but the same tone at the same loudness.
        auto rms = [](const plat::pcm_sound& s) {
            // Root mean square over the samples of both channels together, a measure of loudness
            // that small differences between single samples hardly move.
            double sum = 0;
            const std::size_t n = s.data.size() / 2;
            for (std::size_t i = 0; i < n; ++i) {
                // Joins the bytes low first; the cast brings back the sign: FF FF is 65535 and
                // becomes -1.
                const double v = std::int16_t(s.data[2 * i] | (s.data[2 * i + 1] << 8));
                sum += v * v;
            }
            return std::sqrt(sum / double(n));
        };
        EXPECT_NEAR(rms(from_ogg), rms(from_wav), 0.05 * rms(from_wav));
    }
    {
        std::ofstream f(dir / "sounds" / "broken.ogg", std::ios::binary);
        // Starts with the signature of an Ogg page, so a look at the first four bytes is not
        // enough to refuse it.
        f << "OggS not really";
    }
    testing::internal::CaptureStderr();
    auto m = plat::open_sound(dir.string(), "no such device");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken.ogg"), std::string::npos) << said;
    m->play("tone", false);
    EXPECT_TRUE(m->is_playing("tone"));
    // The tone lasts 300 ms at its own rate, so this is just past its end.
    m->tick(310);
    EXPECT_FALSE(m->is_playing("tone"));
    fs::remove_all(dir);
}
