// Audio: what both devices promise, AudioSource on the silent device, spatial sources and
// their listener, the silent device's reading of WAV headers, the SDL device under SDL's
// dummy driver, and the game's clips.

#include <gtest/gtest.h>

#include "TempDir.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "RecordingAudioDevice.h"
#include "TestWorld.h"
#include "app/SdlAudioDevice.h"
#include "characters/Player.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Ui.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "templates/CameraRig.h"
#include "templates/LevelTemplates.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec3;
using testing_support::kDt;
using testing_support::RecordingDevice;

// The shipped clips are read from the source tree, so tests using this path depend on the real
// recordings and not on generated silence.
const fs::path kSourceAudio = fs::path(LOWLIGHT_SOURCE_DATA) / "audio";

// [SECTION] Helpers ------------------------------------------------------------------------

// Audio tests keep their clips where the data folder puts them: under "audio".
class TempDir : public testing_support::TempDir {
public:
    // The "audio" folder has to exist before a test writes into it, because an ofstream creates
    // the file but not its parent folder.
    TempDir() : testing_support::TempDir("audio") { fs::create_directories(path() / "audio"); }
};

// The defaults describe one second of mono 16-bit sound, 22050 frames at 22050 Hz, so
// writeWav(path, {}) gives a clip whose length is easy to reckon with.
struct WavShape {
    std::uint32_t rate = 22050;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint32_t frames = 22050;
    bool oddChunkBeforeData = false;  // a LIST chunk of odd size, so a pad byte follows it
};

// Writes the lowest `bytes` bytes of the value, low byte first, as RIFF wants them whatever the
// host's byte order. 22050 is 0x5622, so in four bytes it becomes 22 56 00 00.
void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Silence of the given shape.
void writeWav(const fs::path& path, const WavShape& w) {
    // One frame holds a sample for each channel: mono 16-bit takes 2 bytes, stereo 16-bit takes 4.
    const std::uint32_t blockAlign = w.channels * (w.bits / 8u);
    const std::uint32_t dataBytes = w.frames * blockAlign;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows the size field: 4 bytes of "WAVE", 24 of fmt chunk and 8
    // of data header make 36. The LIST chunk adds 14: an 8-byte header, 5 bytes of content and the
    // pad.
    putLe(out, 36 + dataBytes + (w.oddChunkBeforeData ? 14 : 0), 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, w.channels, 2);
    putLe(out, w.rate, 4);
    putLe(out, w.rate * blockAlign, 4);
    putLe(out, blockAlign, 2);
    putLe(out, w.bits, 2);
    if (w.oddChunkBeforeData) {
        out.write("LIST", 4);
        // The chunk states 5 bytes but 6 are written, since RIFF chunks start on even offsets and
        // the pad is not counted. A reader that skips only 5 lands on the pad byte and misses the
        // data chunk.
        putLe(out, 5, 4);
        out.write("INFO\0\0", 6);
    }
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Clip files byte by byte, for the ones no writer would make.
std::string le(std::uint32_t value, int bytes) {
    // Same byte order as putLe, but returned as a string, so chunks can be joined, cut and
    // measured before anything reaches the disk.
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// The fields are independent on purpose: blockAlign may contradict channels and bits, which is how
// a test builds a header that does not add up. Braced values go in this order, so {1, 2, 22050, 4,
// 16} is PCM, stereo, 22050 Hz, 4-byte frames, 16 bits.
struct Fmt {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t blockAlign = 2;
    std::uint16_t bits = 16;
};

std::string fmtChunk(const Fmt& f) {
    // The byte rate is derived from blockAlign as given, so a wrong frame size carries over into
    // it. The chunk is always 24 bytes: 8 of header and the 16 it states.
    return "fmt " + le(16, 4) + le(f.format, 2) + le(f.channels, 2) + le(f.rate, 4) +
           le(f.rate * f.blockAlign, 4) + le(f.blockAlign, 2) + le(f.bits, 2);
}

// The extensible header's subformat: the plain format code, then the tail given.
std::string extensibleFmtChunk(std::uint16_t code, const std::string& guidTail) {
    // The 40 stated bytes are the 16 of a plain header, marked 0xFFFE, then 2 for the extension's
    // size (22), 2 for the valid bits, 4 for the speaker mask and 16 of subformat. The tail must
    // therefore be 14 bytes, or the stated size is wrong.
    return "fmt " + le(40, 4) + le(0xFFFE, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) +
           le(16, 2) + le(22, 2) + le(16, 2) + le(4, 4) + le(code, 2) + guidTail;
}
// The length is given because the tail starts with a zero byte; built from the literal alone, the
// string would be empty.
const std::string kPcmGuidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);

// A data chunk that says it holds `claimed` bytes and holds `held`.
std::string dataChunk(std::uint32_t claimed, std::size_t held) {
    // Keeping the two sizes apart lets a test make a chunk that promises more than the file has:
    // dataChunk(2000, 1999) is one byte short.
    return "data" + le(claimed, 4) + std::string(held, '\x11');
}

std::string riff(const std::string& chunks) {
    // The outer size is taken from the bytes actually present, so when a data chunk overstates
    // itself, that chunk is the only thing wrong with the file.
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Binary mode and an explicit length keep zero bytes and newlines exactly as built.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes no WAV writer makes, the same every run.
std::string noise(std::size_t n) {
    // An xorshift generator with a fixed start, so each call yields the same sequence and a
    // shorter result is the beginning of a longer one.
    std::string out;
    // The start must not be zero: shifts and exclusive-ors of zero give zero, and the output would
    // be all zero bytes.
    std::uint32_t x = 2463534242u;
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out += static_cast<char>(x & 0xFF);
    }
    return out;
}

// The variable is set before the device opens because SDL picks its driver then, and the final 1
// replaces a value left by an earlier test. The setting stays for the rest of the process.
std::unique_ptr<engine::AudioDevice> openDummySdl() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return app::openSdlAudio();
}

// [SECTION] What every device promises -------------------------------------------------------

struct DeviceKind {
    // Also becomes the last part of the test's name, where GoogleTest takes only letters, digits
    // and underscores.
    const char* name;
    // A function and not a device, so nothing is opened while the tests are being registered and
    // each test gets a device of its own.
    std::function<std::unique_ptr<engine::AudioDevice>()> open;
};

// GoogleTest finds this by argument lookup and shows the name when a parameter is printed; without
// it the raw bytes of the struct would appear.
void PrintTo(const DeviceKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Each promise is tested once per DeviceKind. The device closes with the fixture, which matters
// for SDL: while one SDL device is open, openSdlAudio does not give out another.
class AnyDevice : public ::testing::TestWithParam<DeviceKind> {
protected:
    // Must stay declared before `music`, whose initialiser loads through it; members are
    // initialised in the order of declaration.
    std::unique_ptr<engine::AudioDevice> device = GetParam().open();
    // Long enough not to end while a test runs on the real-time dummy driver.
    int music = device->loadClip(kSourceAudio / "theme_main.wav");
};

TEST_P(AnyDevice, LoadsEachPathOnce) {
    TempDir dir;
    const fs::path file = dir.path() / "audio" / "shot.wav";
    writeWav(file, {});
    const int clip = device->loadClip(file);
    ASSERT_GT(clip, 0);
    // With the file gone, only the cache can still answer, so the next two loads prove that
    // nothing is read again.
    fs::remove(file);
    EXPECT_EQ(device->loadClip(file), clip) << "read again instead of taken from the cache";
    // The path is spelled differently but names the same file, so the cache has to compare paths
    // in normalised form.
    EXPECT_EQ(device->loadClip(dir.path() / "audio" / "." / "shot.wav"), clip);
    // 22050 frames at 22050 Hz last one second.
    EXPECT_NEAR(device->clipLength(clip), 1.0, 0.001);
    // Zero stands for no clip, and playing it gives voice 0, so a caller may pass a failed load
    // straight on to play.
    EXPECT_EQ(device->loadClip(dir.path() / "audio" / "missing.wav"), 0);
    EXPECT_EQ(device->play(0, 1.0f, false), 0);
}

// A broken clip is refused by both devices alike, with what is wrong with it: a headless
// run shows what a windowed one hears (or does not).
TEST_P(AnyDevice, RefusesABrokenClipAndSaysWhy) {
    TempDir dir;
    // A valid mono 16-bit fmt chunk. Cases built on it are broken somewhere else, so the reason
    // reported cannot come from the format.
    const std::string header = fmtChunk({});
    // Several cases sit just past a limit. Stereo 16-bit frames take 4 bytes, so 3 bytes hold
    // none. At 1000 one-byte frames a second, 600001 bytes last 600.001 s, which the message
    // rounds to 600. The case cut inside fmt keeps the chunk's 8-byte header and 4 of its 16
    // bytes.
    const struct {
        const char* what;
        std::string bytes;
        // Looked for inside the message and not compared whole, so a case can name just the part
        // that matters, as "it has 9 channels" does.
        const char* why;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"random bytes", noise(3000), "it is not a WAV file"},
        {"RIFF but not WAVE", "RIFF" + le(4, 4) + "AVI " + noise(40), "it is not a WAV file"},
        {"a header and no samples", riff(header + dataChunk(0, 0)),
         "it holds no samples (its data chunk is 0 bytes)"},
        {"less than one frame", riff(fmtChunk({1, 2, 22050, 4, 16}) + dataChunk(3, 3)),
         "it holds no samples (its data chunk is 3 bytes)"},
        {"a header without a data chunk", riff(header), "it has no data chunk"},
        {"no fmt chunk", riff(dataChunk(200, 200)), "its data chunk comes before its fmt chunk"},
        {"a 4 GB data chunk", riff(header + dataChunk(0xFFFFFFF0u, 2000)),
         "it is cut short: its data chunk claims 4294967280 bytes and the file holds 2000"},
        {"one byte short", riff(header + dataChunk(2000, 1999)),
         "its data chunk claims 2000 bytes and the file holds 1999"},
        {"a short fmt chunk", riff("fmt " + le(14, 4) + std::string(14, '\1') + dataChunk(2, 2)),
         "its fmt chunk is 14 bytes, under 16"},
        {"cut inside fmt", "RIFF" + le(40, 4) + "WAVE" + header.substr(0, 12),
         "it is cut short inside its fmt chunk"},
        {"ADPCM", riff(fmtChunk({2, 1, 22050, 2, 16}) + dataChunk(20, 20)),
         "in format 2, neither PCM (1) nor float (3)"},
        {"no channels", riff(fmtChunk({1, 0, 22050, 0, 16}) + dataChunk(20, 20)),
         "it has 0 channels (1 to 8 play)"},
        {"nine channels", riff(fmtChunk({1, 9, 22050, 18, 16}) + dataChunk(36, 36)),
         "it has 9 channels"},
        {"999 Hz", riff(fmtChunk({1, 1, 999, 2, 16}) + dataChunk(20, 20)),
         "its sample rate is 999 Hz (1000 to 384000 play)"},
        {"384,001 Hz", riff(fmtChunk({1, 1, 384001, 2, 16}) + dataChunk(20, 20)),
         "its sample rate is 384001 Hz"},
        {"7-bit", riff(fmtChunk({1, 1, 22050, 1, 7}) + dataChunk(20, 20)),
         "its samples are 7-bit PCM"},
        {"64-bit float", riff(fmtChunk({3, 1, 22050, 8, 64}) + dataChunk(80, 80)),
         "its samples are 64-bit float (32 plays)"},
        {"frames that do not fit", riff(fmtChunk({1, 2, 22050, 3, 16}) + dataChunk(30, 30)),
         "its frames are 3 bytes where 2 channels of 16 bits take 4"},
        {"a short extensible header",
         riff("fmt " + le(18, 4) + le(0xFFFE, 2) + std::string(16, '\1') + dataChunk(2, 2)),
         "its extensible fmt chunk is 18 bytes, under 40"},
        {"over ten minutes", riff(fmtChunk({1, 1, 1000, 1, 8}) + dataChunk(600001, 600001)),
         "it lasts 600 s, over the 600 s a clip may last"},
    };
    // Loads and errors are kept by path, so each case writes to a file of its own and cannot be
    // given another case's answer.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / ("broken" + std::to_string(index++) + ".wav");
        writeBytes(file, c.bytes);
        // The load has to come first: clipError only reports on a path that has been asked for,
        // and is empty before that.
        EXPECT_EQ(device->loadClip(file), 0);
        EXPECT_NE(device->clipError(file).find(c.why), std::string::npos)
            << device->clipError(file);
    }
    // The same path is asked about before and after a load, which shows that the reason is
    // recorded by loadClip and not worked out by clipError.
    EXPECT_EQ(device->clipError(dir.path() / "missing.wav"), "") << "never asked for";
    EXPECT_EQ(device->loadClip(dir.path() / "missing.wav"), 0);
    EXPECT_EQ(device->clipError(dir.path() / "missing.wav"), "there is no such file");
    // A folder exists, so it gets a reason different from that of a path with nothing there.
    EXPECT_EQ(device->loadClip(dir.path()), 0);
    EXPECT_EQ(device->clipError(dir.path()), "it is not a regular file");

    // Over 64 MiB: a sparse file, so the test writes next to nothing.
    const fs::path huge = dir.path() / "huge.wav";
    // The data chunk also claims far more than the file holds. The message expected below names
    // the file's size, so size has to be judged before the chunks are.
    writeBytes(huge, riff(header + dataChunk(0xFFFFFFF0u, 0)));
    // 64 MiB is 67108864 bytes, so this is the smallest size over the limit.
    fs::resize_file(huge, 64u * 1024 * 1024 + 1);
    EXPECT_EQ(device->loadClip(huge), 0);
    EXPECT_EQ(device->clipError(huge), "it is 67108865 bytes, over the 64 MiB a clip may be");
}

TEST_P(AnyDevice, PauseResumeAndStopFollowTheVoice) {
    // The clip is loaded by a member initialiser, where a fatal assertion cannot stop the test, so
    // each test that plays it checks it first.
    ASSERT_GT(music, 0);
    const int voice = device->play(music, 1.0f, false);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(device->isPlaying(voice));
    device->pause(voice);
    EXPECT_FALSE(device->isPlaying(voice));
    device->resume(voice);
    EXPECT_TRUE(device->isPlaying(voice));
    device->stop(voice);
    EXPECT_FALSE(device->isPlaying(voice));
    // Resume acts on paused voices alone; stop ends the voice for good, and its id never sounds
    // again.
    device->resume(voice);
    EXPECT_FALSE(device->isPlaying(voice)) << "a stopped voice came back";
    // Voice 0 is what a refused play returns, so asking about it has to be harmless.
    EXPECT_FALSE(device->isPlaying(0));
}

// A voice id must not be reused along with its channel. An AudioSource may keep the id of a voice
// that has ended, and a later call with it would otherwise pause or stop somebody else's sound.
TEST_P(AnyDevice, OldVoiceIdsStaySilentWhenNewVoicesStart) {
    ASSERT_GT(music, 0);
    const int old = device->play(music, 1.0f, true);
    device->stop(old);
    // The SDL device hands the freed channel to the next voice.
    const int next = device->play(music, 1.0f, true);
    EXPECT_NE(next, old);
    EXPECT_TRUE(device->isPlaying(next));
    EXPECT_FALSE(device->isPlaying(old));
    // Both calls name a voice that is gone and must do nothing, although its channel may now carry
    // the new one.
    device->pause(old);
    device->stop(old);
    EXPECT_TRUE(device->isPlaying(next)) << "a call with the old id reached the new voice";
}

// Looping voices do not end by themselves, and they are checked only after all 40 have started. A
// device that made room by cutting off an earlier voice would fail here.
TEST_P(AnyDevice, ManyVoicesPlayAtOnce) {
    ASSERT_GT(music, 0);
    std::vector<int> voices;
    voices.reserve(40);
    for (int i = 0; i < 40; ++i) {
        voices.push_back(device->play(music, 0.1f, true));
    }
    for (int v : voices) {
        EXPECT_GT(v, 0);
        EXPECT_TRUE(device->isPlaying(v));
    }
}

// Runs each AnyDevice test twice, once per device. A further device joins by adding a DeviceKind
// here, and then has to keep all the promises above.
INSTANTIATE_TEST_SUITE_P(
    Devices, AnyDevice,
    ::testing::Values(DeviceKind{"Silent",
                                 [] { return std::make_unique<engine::NullAudioDevice>(); }},
                      DeviceKind{"SdlDummy", openDummySdl}),
    [](const auto& p) { return std::string(p.param.name); });

// [SECTION] AudioSource on the silent device ---------------------------------------------------

class SilentAudio : public ::testing::Test {
protected:
    // The data folder is the temporary one, so "audio/one_second.wav" resolves to the clip written
    // here. No device is set, so sources play on the one a new World brings.
    SilentAudio() {
        world.files().setDataFolder(dir.path());
        writeWav(dir.path() / "audio" / "one_second.wav", {});
    }
    // Each call makes a new object, which the world owns; the reference is good until that object
    // is destroyed. The name matters where a test reads the log, since messages name the object.
    engine::AudioSource& source(std::string clip, bool loop = false, const char* name = "Guard") {
        auto& s = world.createObject(name).addComponent<engine::AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    void runFor(double seconds) {
        // Rounded and not truncated, because a quotient a hair under a whole number would lose a
        // frame. runFor(kDt) is exactly one frame.
        for (long i = std::lround(seconds / kDt); i > 0; --i) {
            world.runFrame(kDt);
        }
    }

    // Declared before the world, so it is destroyed after it and the folder outlasts anything that
    // reads from it.
    TempDir dir;
    engine::World world;
};

TEST_F(SilentAudio, PauseHoldsTheClipWhereItIs) {
    auto& s = source("audio/one_second.wav");
    s.pause();
    s.unPause();
    EXPECT_FALSE(s.isPlaying()) << "unPause started a clip that was never played";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    runFor(0.6);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // Twice the clip's length passes while paused. If the pause did not hold the position, the
    // clip would be over by now.
    runFor(2.0);
    s.unPause();
    EXPECT_TRUE(s.isPlaying()) << "paused time counted against the clip";
    // 0.6 s and 0.3 s make 0.9 s of the one-second clip, so it still sounds.
    runFor(0.3);
    EXPECT_TRUE(s.isPlaying());
    // Now 1.1 s have been played and the clip is over. Had unPause started it anew, it would be
    // only 0.5 s in.
    runFor(0.2);
    EXPECT_FALSE(s.isPlaying()) << "unPause restarted instead of going on from 0.6 s";
    s.unPause();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudio, PlayRestartsAndStopIsFinal) {
    auto& s = source("audio/one_second.wav");
    s.play();
    runFor(0.6);
    // Played again at 0.6 s, the clip is at 0.6 s after the next stretch. Without a restart it
    // would have reached 1.2 s and ended.
    s.play();
    runFor(0.6);
    EXPECT_TRUE(s.isPlaying()) << "the second play did not start from the beginning";
    // 0.6 s and 0.5 s since the restart make 1.1 s, past the end.
    runFor(0.5);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Still sounding at 0.9 s, so play after stop began from the start.
    runFor(0.9);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SilentAudio, LoopingClipSoundsUntilStopped) {
    auto& s = source("audio/one_second.wav", true);
    s.play();
    // The clip lasts one second, so it has to wrap three times to sound still.
    runFor(3.5);
    EXPECT_TRUE(s.isPlaying());
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

// Missing and broken clips alike: one line each, by name and with the reason, and the game
// goes on.
TEST_F(SilentAudio, UnloadableClipLogsOnceAndNeverPlays) {
    std::ofstream(dir.path() / "audio" / "text.wav") << "not a sound";
    writeWav(dir.path() / "audio" / "whole.wav", {});
    // The whole clip has a 44-byte header: 12 bytes of RIFF and WAVE, 24 of fmt chunk and 8 of
    // data header. The broken files below are cut from it at those borders.
    const auto whole = engine::Files::readText(dir.path() / "audio" / "whole.wav");
    ASSERT_TRUE(whole);
    // 30 bytes end inside the fmt chunk, after 10 of its 16 bytes of content.
    std::ofstream(dir.path() / "audio" / "truncated.wav", std::ios::binary) << whole->substr(0, 30);
    // 36 bytes end exactly where the data chunk would begin, so the fmt chunk is whole and nothing
    // follows it.
    std::ofstream(dir.path() / "audio" / "no_data.wav", std::ios::binary)
        << whole->substr(0, 44 - 8);
    // The first 40 bytes include the "data" tag but not its size, which is put back as zero.
    writeBytes(dir.path() / "audio" / "header_only.wav", whole->substr(0, 40) + le(0, 4));
    writeBytes(dir.path() / "audio" / "noise.wav", noise(5000));
    writeBytes(dir.path() / "audio" / "four_gb.wav",
               whole->substr(0, 40) + le(0xFFFFFFFFu, 4) + noise(100));

    // The number in each expected line is the case's place in this list, since the object is named
    // from the index. A case put in the middle shifts the numbers after it.
    const struct {
        const char* clip;
        const char* logged;
    } cases[] = {
        {"audio/missing.wav", "audio/missing.wav for Guard 0: there is no such file"},
        {"audio/text.wav", "audio/text.wav for Guard 1: it is not a WAV file"},
        {"audio/truncated.wav", "audio/truncated.wav for Guard 2: it is cut short inside its fmt"},
        {"audio/no_data.wav", "audio/no_data.wav for Guard 3: it has no data chunk"},
        {"", "no clip set for Guard 4"},
        {"audio/header_only.wav", "audio/header_only.wav for Guard 5: it holds no samples"},
        {"audio/noise.wav", "audio/noise.wav for Guard 6: it is not a WAV file"},
        {"audio/four_gb.wav",
         "audio/four_gb.wav for Guard 7: it is cut short: its data chunk claims 4294967295 "
         "bytes and the file holds 100"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // A new capture for each case, so the count below covers this source alone.
        engine::LogCapture log;
        const std::string name = "Guard " + std::to_string(index++);
        auto& s = source(c.clip, false, name.c_str());
        s.play();
        EXPECT_FALSE(s.isPlaying());
        s.pause();
        s.unPause();
        // A second play, after a pause and an unPause, must not log the failure again; a game that
        // plays a broken clip over and over would fill its log.
        s.play();
        runFor(kDt);
        EXPECT_FALSE(s.isPlaying());
        // Counting all lines, and not just matching ones, also catches a second complaint in other
        // words.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining(c.logged), 1);
    }
}

TEST_F(SilentAudio, PlayOnAwakeWaitsForTheSourceToBeEnabled) {
    auto templ = [](bool enabled) {
        // The flag is captured by value because the builder runs later, when the template is
        // instantiated and the outer call has returned.
        return engine::Template("Speaker", [enabled](engine::GameObject& root) {
            auto& s = root.addComponent<engine::AudioSource>();
            s.clip = "audio/one_second.wav";
            s.loop = true;
            s.playOnAwake = true;
            s.setEnabled(enabled);
        });
    };
    // No frame runs between instantiating and asking, so playOnAwake has to take effect during
    // instantiate.
    auto* at = world.instantiate(templ(true)).getComponent<engine::AudioSource>();
    EXPECT_TRUE(at->isPlaying()) << "not playing as soon as it woke";

    auto* later = world.instantiate(templ(false)).getComponent<engine::AudioSource>();
    runFor(2 * kDt);
    EXPECT_FALSE(later->isPlaying());
    // playOnAwake is not lost while the source is disabled: it waits, and the clip starts within a
    // frame of enabling.
    later->setEnabled(true);
    runFor(kDt);
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(SilentAudio, LoopingClipMovesToANewDevice) {
    auto& music = source("audio/one_second.wav", true, "Music");
    auto& shot = source("audio/one_second.wav", false, "Shot");
    music.play();
    shot.play();
    // Voices belong to the device that started them and end with it. The looping source has to
    // start again on the new one, while a one-shot is dropped and not heard twice.
    world.setAudioDevice(std::make_unique<engine::NullAudioDevice>());
    runFor(kDt);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(shot.isPlaying());
}

TEST(AudioSourceDevice, LoadsOnceAppliesVolumeAndStopsWhenDestroyed) {
    TempDir dir;
    writeWav(dir.path() / "audio" / "one_second.wav", {});
    engine::World world;
    world.files().setDataFolder(dir.path());
    auto recording = std::make_unique<RecordingDevice>();
    // Taken before the move, since the pointer is empty afterwards. The world owns the device from
    // then on, and the reference holds as long as the world keeps it.
    RecordingDevice& device = *recording;
    world.setAudioDevice(std::move(recording));
    engine::GameObject& guard = world.createObject("Guard");
    auto& s = guard.addComponent<engine::AudioSource>();
    s.clip = "audio/one_second.wav";
    s.loop = true;

    s.play();
    // The second play stops voice 1 before it starts voice 2, and uses the clip already loaded;
    // the log below has a single load.
    s.play();
    // A changed volume reaches the device at the next frame, not on assignment.
    s.volume = 0.5f;
    world.runFrame(kDt);
    // Volumes above 1 are held at 1, so the device is told 1.000000.
    s.volume = 2.0f;
    world.runFrame(kDt);
    // Nothing has changed since the last frame, so no call may be added to the list.
    world.runFrame(kDt);
    world.destroy(guard);
    world.runFrame(kDt);
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"load one_second.wav", "play 1", "stop 1", "play 2",
                                        "volume 2 0.500000", "volume 2 1.000000", "stop 2"}));
}

// [SECTION] Spatial sources and the listener ---------------------------------------------------

TEST(AudioListener, HearsByDistanceAndSide) {
    // Turned a quarter and moved off the origin: the ears' own axes count, not the world's.
    engine::World world;
    // With this quarter turn, the ears' right lies along the world's z axis. A listener that
    // measured sides along the world's x would hear the "right" case in the middle.
    engine::GameObject& ears = world.createObject("Ears");
    ears.transform().setPosition({5.0f, 1.0f, -2.0f});
    ears.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    const auto& listener = ears.addComponent<engine::AudioListener>();

    // The pans fit the sideways offset divided by the larger of the distance and minDistance. At
    // {6, 0, 6} that is 6 / 8.49 = 0.707; at {1, 0, 0} it is 1 / 3, so a source passing through
    // the ears does not leap from side to side.
    const struct {
        const char* what;
        Vec3 at;  // in the ears' own frame: x right, z ahead
        // Equal distances leave no stretch to fade over: full volume up to the edge and silence
        // past it, without a division by their zero difference.
        float minDistance, maxDistance;
        // Equal bounds pin an exact gain. Between the two distances only a range is given, so the
        // shape of the fall may change without breaking this test.
        float gainFrom, gainTo, pan;
    } cases[] = {
        {"at the ears", {0, 0, 0}, 3, 25, 1, 1, 0},
        {"ahead, near", {0, 0, 2}, 3, 25, 1, 1, 0},
        {"at the full-volume edge", {0, 0, 3}, 3, 25, 1, 1, 0},
        {"behind, half way", {0, 0, -14}, 3, 25, 0.1f, 0.9f, 0},
        {"at the silent edge", {0, 0, 25}, 3, 25, 0, 0, 0},
        {"far beyond", {0, 0, 80}, 3, 25, 0, 0, 0},
        {"right", {10, 0, 0}, 3, 25, 0.1f, 0.99f, 1},
        {"left", {-10, 0, 0}, 3, 25, 0.1f, 0.99f, -1},
        {"right and ahead", {6, 0, 6}, 3, 25, 0.1f, 0.99f, std::sqrt(0.5f)},
        {"right, within full volume: narrowed", {1, 0, 0}, 3, 25, 1, 1, 1.0f / 3.0f},
        {"straight above", {0, 10, 0}, 3, 25, 0.1f, 0.99f, 0},
        {"no fall: inside", {0, 0, 4}, 5, 5, 1, 1, 0},
        {"no fall: outside", {0, 0, 6}, 5, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Hearing h =
            listener.hear(ears.transform().transformPoint(c.at), c.minDistance, c.maxDistance);
        EXPECT_GE(h.gain, c.gainFrom);
        EXPECT_LE(h.gain, c.gainTo);
        EXPECT_NEAR(h.pan, c.pan, 1e-5f);
    }

    // Every step away from full volume is quieter, with no jump where the fall begins.
    float previous = 1.0f;
    // Runs from 3.25 to 24.75 in steps of a quarter, all strictly between the two distances, where
    // the gain must keep falling. Quarters are exact in a float, so no step drifts.
    for (int quarters = 13; quarters < 100; ++quarters) {
        const float d = 0.25f * static_cast<float>(quarters);
        const float gain =
            listener.hear(ears.transform().transformPoint({0, 0, d}), 3.0f, 25.0f).gain;
        EXPECT_LT(gain, previous) << "at " << d;
        // Starting from a gain of 1 at the edge, this also limits the first step, so a sudden drop
        // just past 3 fails.
        EXPECT_LT(previous - gain, 0.05f) << "at " << d;
        previous = gain;
    }
}

class SpatialAudio : public SilentAudio {
protected:
    // The base constructor has already written the clip and set the data folder; only the device
    // is exchanged here, before a source plays.
    SpatialAudio() {
        auto recording = std::make_unique<RecordingDevice>();
        // The raw pointer is read before the move. The world owns the device, so it must not be
        // deleted or used after the world is gone.
        device = recording.get();
        world.setAudioDevice(std::move(recording));
    }
    engine::AudioListener& listener(const char* name, Vec3 at) {
        engine::GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<engine::AudioListener>();
    }
    // A looping source at `at`, playing; returns its voice.
    int sounding(engine::AudioSource& s, Vec3 at) {
        // The position is set before play because the voice is placed as it starts, before a frame
        // has run.
        s.transform().setPosition(at);
        s.play();
        return device->lastVoice;
    }
    // Asks the silent device inside the recorder for the value now in force, which also covers
    // values that were set once and not repeated.
    float volumeOf(int voice) const { return device->silent().volume(voice); }
    float panOf(int voice) const { return device->silent().pan(voice); }

    RecordingDevice* device = nullptr;
};

TEST_F(SpatialAudio, SpatialSourceFollowsTheListener) {
    listener("Ears", {0, 0, 0});
    auto& voice = source("audio/one_second.wav", true);
    voice.spatial = true;
    voice.volume = 0.5f;
    auto& music = source("audio/one_second.wav", true, "Music");
    const int plain = sounding(music, {-12, 0, 0});
    const int spoken = sounding(voice, {10, 0, 0});
    // No frame has run yet, so play itself must apply the distance. Otherwise each far sound would
    // begin with one loud frame.
    EXPECT_GT(volumeOf(spoken), 0.05f) << "placed only after the first update";
    EXPECT_LT(volumeOf(spoken), 0.5f);
    EXPECT_FLOAT_EQ(panOf(spoken), 1.0f);

    // The distance's gain multiplies the source's own volume of 0.5. Within full volume, 1.5 to
    // the left pans by -1.5 / 3 = -0.5.
    const struct {
        const char* what;
        Vec3 at;
        float volume, pan;
    } moves[] = {
        {"beside the ears, left", {-1.5f, 0, 0}, 0.5f, -0.5f},
        {"on the ears", {0, 0, 0}, 0.5f, 0},
        {"gone out of hearing", {0, 0, -30}, 0, 0},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        voice.transform().setPosition(m.at);
        runFor(kDt);
        EXPECT_FLOAT_EQ(volumeOf(spoken), m.volume);
        EXPECT_NEAR(panOf(spoken), m.pan, 1e-6f);
        EXPECT_FLOAT_EQ(volumeOf(plain), 1.0f) << "a plain source was placed";
        EXPECT_FLOAT_EQ(panOf(plain), 0.0f);
    }
    // The space after the id keeps voice 1 from matching the calls of voice 12.
    const std::string plainId = std::to_string(plain) + " ";
    for (const std::string& call : device->calls) {
        // rfind with position 0 looks only at the beginning of the call, so a result of 0 means
        // that the call starts with this prefix.
        EXPECT_NE(call.rfind("volume " + plainId, 0), 0u) << call;
        EXPECT_NE(call.rfind("pan " + plainId, 0), 0u) << call;
    }
}

TEST_F(SpatialAudio, WithoutAListenerASpatialSourceSoundsAsAPlainOne) {
    auto& s = source("audio/one_second.wav", true);
    s.spatial = true;
    // 40 away would be out of hearing, so full volume can only mean that distance is ignored.
    const int voice = sounding(s, {40, 0, 0});
    runFor(kDt);
    EXPECT_FLOAT_EQ(volumeOf(voice), 1.0f);
    EXPECT_FLOAT_EQ(panOf(voice), 0.0f);

    // The last listener gone: back to full volume, centred.
    auto& ears = listener("Ears", {0, 0, 0});
    runFor(kDt);
    EXPECT_FLOAT_EQ(volumeOf(voice), 0.0f);
    world.destroy(ears.gameObject());
    // Two frames leave time for the destroyed listener to go and for the source to be placed again
    // without it.
    runFor(2 * kDt);
    EXPECT_FLOAT_EQ(volumeOf(voice), 1.0f);
    EXPECT_FLOAT_EQ(panOf(voice), 0.0f);
}

// The listeners stand 100 apart with the source 1 from the second, so its volume tells which of
// them hears: 1 for the second, 0 for the first.
TEST_F(SpatialAudio, TheMostRecentlyEnabledListenerHears) {
    auto& first = listener("First", {0, 0, 0});
    auto& second = listener("Second", {100, 0, 0});
    EXPECT_EQ(engine::AudioListener::active(world), &second);
    auto& s = source("audio/one_second.wav", true);
    s.spatial = true;
    const int voice = sounding(s, {100, 0, 1});
    EXPECT_FLOAT_EQ(volumeOf(voice), 1.0f);

    first.setEnabled(false);
    runFor(kDt);
    // Enabling again moves a listener to the front, although it was created first.
    first.setEnabled(true);
    runFor(kDt);
    EXPECT_EQ(engine::AudioListener::active(world), &first) << "enabled last, so it hears";
    EXPECT_FLOAT_EQ(volumeOf(voice), 0.0f);

    // Switching the whole object off and on counts just as disabling and enabling the component
    // does.
    first.gameObject().setActive(false);
    runFor(kDt);
    EXPECT_EQ(engine::AudioListener::active(world), &second);
    first.gameObject().setActive(true);
    runFor(kDt);
    EXPECT_EQ(engine::AudioListener::active(world), &first);

    world.destroy(first.gameObject());
    runFor(2 * kDt);
    EXPECT_EQ(engine::AudioListener::active(world), &second);
    EXPECT_FLOAT_EQ(volumeOf(voice), 1.0f) << "the destroyed listener still hears";
    world.destroy(second.gameObject());
    runFor(kDt);
    // With none left the answer is null, so callers have to check it before use.
    EXPECT_EQ(engine::AudioListener::active(world), nullptr);
}

// [SECTION] The silent device's WAV reading ----------------------------------------------------

TEST(SilentDevice, ReadsTheLengthFromTheHeader) {
    const struct {
        const char* what;
        WavShape shape;
        double seconds;
    } shapes[] = {
        {"mono 16-bit", {}, 1.0},
        {"stereo 44.1 kHz", {44100, 2, 16, 22050}, 0.5},
        {"8-bit after an odd-sized chunk", {8000, 1, 8, 4000, true}, 0.5},
    };
    TempDir dir;
    engine::NullAudioDevice device;
    // Counts on through both loops. The device keeps clips by path, so starting again at 0 would
    // return the lengths of the first three files.
    int index = 0;
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / ("clip" + std::to_string(index++) + ".wav");
        writeWav(file, c.shape);
        const int clip = device.loadClip(file);
        ASSERT_GT(clip, 0) << device.clipError(file);
        EXPECT_NEAR(device.clipLength(clip), c.seconds, 1e-9);
    }
    // The edges of what plays, each just inside.
    const struct {
        const char* what;
        // The lengths follow from bytes / frame size / rate: 28800 / 6 / 48000 = 0.1 s. With 403
        // bytes of 4-byte frames, 100 frames count and 3 bytes are left over, so at 1000 Hz that
        // is 0.1 s as well.
        std::string bytes;
        double seconds;
    } edges[] = {
        {"24-bit stereo", riff(fmtChunk({1, 2, 48000, 6, 24}) + dataChunk(28800, 28800)), 0.1},
        {"32-bit float", riff(fmtChunk({3, 1, 8000, 4, 32}) + dataChunk(3200, 3200)), 0.1},
        {"extensible PCM", riff(extensibleFmtChunk(1, kPcmGuidTail) + dataChunk(4410, 4410)), 0.1},
        {"eight channels at 384 kHz", riff(fmtChunk({1, 8, 384000, 16, 16}) + dataChunk(16, 16)),
         1.0 / 384000},
        {"ten minutes at 1 kHz", riff(fmtChunk({1, 1, 1000, 1, 8}) + dataChunk(600000, 600000)),
         600.0},
        {"a cut-off last frame is not heard",
         riff(fmtChunk({1, 2, 1000, 4, 16}) + dataChunk(403, 403)), 0.1},
        {"one frame", riff(fmtChunk({}) + dataChunk(2, 2)), 1.0 / 22050},
    };
    for (const auto& c : edges) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / ("clip" + std::to_string(index++) + ".wav");
        writeBytes(file, c.bytes);
        const int clip = device.loadClip(file);
        ASSERT_GT(clip, 0) << device.clipError(file);
        // The tolerance is far below one frame at 384 kHz, about 2.6 microseconds, so a single
        // lost frame shows.
        EXPECT_NEAR(device.clipLength(clip), c.seconds, 1e-9);
    }
}

// [SECTION] The SDL device ---------------------------------------------------------------------

TEST(SdlAudio, OpensTheDummyDriverAndSaysSo) {
    // The capture starts before the device opens, because the line naming the driver is written
    // during the opening.
    engine::LogCapture log;
    auto device = openDummySdl();
    EXPECT_NE(dynamic_cast<app::SdlAudioDevice*>(device.get()), nullptr);
    EXPECT_TRUE(log.has("audio: dummy"));
    EXPECT_EQ(log.countContaining("audio:"), 1);

    // The first device is still open here, and that is the point: a second one has to be of
    // another kind.
    auto second = app::openSdlAudio();
    EXPECT_EQ(dynamic_cast<app::SdlAudioDevice*>(second.get()), nullptr)
        << "two devices would share the mixer's channels";
}

// Calls openSdlAudio directly, since openDummySdl would overwrite the driver name. The bad name
// stays in the environment, so later tests have to open through openDummySdl, which replaces it.
TEST(SdlAudio, FallsBackToTheDummyDriverWhenTheFirstCannotOpen) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto device = app::openSdlAudio();
    EXPECT_NE(dynamic_cast<app::SdlAudioDevice*>(device.get()), nullptr);
    EXPECT_TRUE(log.has("audio: dummy"));
}

TEST(SdlAudio, AShortClipFinishesWhileItsLoopKeepsGoing) {
    auto device = openDummySdl();
    const int click = device->loadClip(kSourceAudio / "typing.wav");
    ASSERT_GT(click, 0);
    // A limit on the clip itself: the wait below gives up after 500 rounds of 10 ms, about 5 s.
    ASSERT_LT(device->clipLength(click), 0.5);
    const int once = device->play(click, 1.0f, false);
    const int looped = device->play(click, 1.0f, true);
    ASSERT_TRUE(device->isPlaying(once));
    // The dummy driver mixes in real time; wait for it, with room for a loaded machine.
    for (int i = 0; i < 500 && device->isPlaying(once); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->isPlaying(once));
    // The loop uses the same clip and has run for as long as the one-shot, so it has passed its
    // end and wrapped.
    EXPECT_TRUE(device->isPlaying(looped));
}

// The mixer may still refuse what the header check lets through: its reason is logged
// with the clip's name.
TEST(SdlAudio, AClipTheMixerRefusesIsLoggedWithItsReason) {
    TempDir dir;
    writeBytes(dir.path() / "audio" / "odd_guid.wav",
               riff(extensibleFmtChunk(1, std::string(14, '\0')) + dataChunk(400, 400)));
    engine::World world;
    world.files().setDataFolder(dir.path());
    world.setAudioDevice(openDummySdl());
    // The silent device checks only the header and would accept this clip, so the test means
    // nothing unless the SDL device really opened.
    ASSERT_NE(dynamic_cast<app::SdlAudioDevice*>(&world.audio()), nullptr);
    engine::LogCapture log;
    auto& s = world.createObject("Squad").addComponent<engine::AudioSource>();
    s.clip = "audio/odd_guid.wav";
    s.play();
    world.runFrame(kDt);
    // Played twice with a frame between, yet the reason may be logged once only.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.countContaining("audio: cannot load " +
                                  (dir.path() / "audio" / "odd_guid.wav").generic_string() +
                                  " for Squad: SDL_mixer refuses it: "),
              1)
        << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_EQ(log.countContaining("GUID"), 1) << "the mixer's own words";
}

TEST(SdlAudio, AudioSourcePlaysThroughIt) {
    engine::World world;
    // The folder above "audio", since a source's clip path begins with "audio/".
    world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
    world.setAudioDevice(openDummySdl());
    auto& s = world.createObject("Squad").addComponent<engine::AudioSource>();
    s.clip = "audio/theme_alert.wav";
    s.play();
    world.runFrame(kDt);
    EXPECT_TRUE(s.isPlaying());
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

// [SECTION] The game's clips -------------------------------------------------------------------

TEST(GameAudio, AGuardsVoiceComesFromHisSideOfTheScreen) {
    engine::World world;
    world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
    auto recording = std::make_unique<RecordingDevice>();
    RecordingDevice& device = *recording;
    world.setAudioDevice(std::move(recording));
    engine::GameObject& level = world.createObject("Level");
    level.addComponent<engine::UiCanvas>();
    templates::buildCameraRig(world, level);
    engine::GameObject& member = world.createObject("Black");
    member.transform().setPosition({4, 0, 4});
    member.addComponent<characters::Player>();

    // Wherever the zoom puts the camera, the ears stay on the member. The start zoom comes
    // first: the camera panel sets it as it starts.
    for (const float zoom : {4.0f, 2.5f, 5.0f}) {
        SCOPED_TRACE(zoom);
        game::InGameManager::GetInstance(world)->CameraZoomOut = zoom;
        // The camera gets 180 frames to settle at the new zoom before the ears are measured.
        for (int i = 0; i < 180; ++i) {
            world.runFrame(kDt);
        }
        const engine::AudioListener* ears = engine::AudioListener::active(world);
        ASSERT_NE(ears, nullptr);
        EXPECT_LT(glm::length(ears->transform().position() - Vec3(4, 0, 4)), 2.0f);
    }

    const engine::Transform& view = world.find("Main Camera")->transform();
    // The camera looks down at an angle, so its right vector is flattened onto the ground and
    // brought back to length 1. The guards then stand exactly 8 to either side of the member, at
    // his height.
    const Vec3 screenRight = glm::normalize(Vec3(view.right().x, 0, view.right().z));
    const struct {
        const char* what;
        Vec3 at;
        float panFrom, panTo;
    } guards[] = {
        {"screen right", Vec3(4, 0, 4) + 8.0f * screenRight, 0.8f, 1.0f},
        {"screen left", Vec3(4, 0, 4) - 8.0f * screenRight, -1.0f, -0.8f},
    };
    using guards::EvilGard;
    for (const auto& g : guards) {
        SCOPED_TRACE(g.what);
        engine::GameObject& root = world.instantiate(templates::guardTemplate(), g.at,
                                                     engine::Quat(1, 0, 0, 0), nullptr, true);
        auto& guard = *root.getComponent<EvilGard>();
        guard.setEnabled(false);
        // Pointers to members let one loop check each voice the guard holds. The list deduces a
        // single type, so a field added here has to be a Handle to an AudioSource too.
        for (auto field : {&EvilGard::HoldOn, &EvilGard::OkiAudio, &EvilGard::IGoAudio,
                           &EvilGard::StopAudio, &EvilGard::NoAudio, &EvilGard::rifleOneShot}) {
            const engine::Handle<engine::AudioSource>& voice = guard.*field;
            ASSERT_TRUE(voice);
            // Reset before each play, so that an id left by the previous voice cannot be mistaken
            // for this one's.
            device.lastVoice = 0;
            voice->play();
            ASSERT_TRUE(voice->isPlaying()) << voice->gameObject().path();
            const int id = device.lastVoice;
            // Between the bounds the sound has clearly faded with distance but is still heard. A
            // voice left non-spatial would be at 1 and fail the upper bound, unless its own volume
            // were lower.
            EXPECT_GT(device.silent().volume(id), 0.2f) << voice->gameObject().path();
            EXPECT_LT(device.silent().volume(id), 1.0f) << voice->gameObject().path();
            EXPECT_GE(device.silent().pan(id), g.panFrom) << voice->gameObject().path();
            EXPECT_LE(device.silent().pan(id), g.panTo) << voice->gameObject().path();
        }
    }
}

class EveryClip : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryClip, ExistsAndLoadsOnBothDevices) {
    const fs::path file = kSourceAudio / (std::string(GetParam()) + ".wav");
    // Checked first, so that an absent clip is told apart from one that is there but does not
    // load.
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    engine::NullAudioDevice silent;
    auto sdl = openDummySdl();
    const int silentClip = silent.loadClip(file);
    const int sdlClip = sdl->loadClip(file);
    ASSERT_GT(silentClip, 0);
    ASSERT_GT(sdlClip, 0);
    EXPECT_GT(silent.clipLength(silentClip), 0.0);
    // The two devices have to agree on the length to 2 ms, or a one-shot would end at different
    // moments in a headless run and a windowed one.
    EXPECT_NEAR(silent.clipLength(silentClip), sdl->clipLength(sdlClip), 0.002);
}

// Names without folder or extension, which also serve as test names. The list is kept by hand: a
// clip added to the data folder is checked only once its name stands here.
INSTANTIATE_TEST_SUITE_P(Audio, EveryClip,
                         ::testing::Values("guard_okay", "guard_i_go", "guard_stop", "guard_no",
                                           "guard_hold_on", "squad_stop", "squad_go",
                                           "squad_open_it", "squad_make_it_quick", "kick", "knife",
                                           "pistol", "rifle", "pickup", "footsteps", "typing",
                                           "smoke_hiss", "call_whistle", "theme_main",
                                           "theme_alert"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
