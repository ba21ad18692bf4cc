// The engine's mix: headroom and the limiter on the sum, and the voices it sums (one-shots
// and loops, pause, pan, the voice cap).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"

namespace {

using engine::AudioMixer;
using Samples = std::vector<std::int16_t>;

// The shipped clips are normalised to -1 dB: their loudest sample is 29205.
constexpr int kClipPeak = 29205;

// A triangle from -peak to +peak and back, the same on both channels, so every level a
// loud clip passes through is mixed.
Samples triangle(int peak, int frames) {
    Samples s;
    for (int f = 0; f < frames; ++f) {
        const int phase = f % 200;
        const int level =
            phase < 100 ? -peak + 2 * peak * phase / 100 : peak - 2 * peak * (phase - 100) / 100;
        s.push_back(static_cast<std::int16_t>(level));
        s.push_back(static_cast<std::int16_t>(level));
    }
    return s;
}

Samples mixed(AudioMixer& mixer, std::size_t frames) {
    Samples out(frames * static_cast<std::size_t>(mixer.channels()), 1234);
    mixer.mix(out.data(), frames);
    return out;
}

int peakOf(const Samples& s) {
    int peak = 0;
    for (const std::int16_t x : s) {
        peak = std::max(peak, std::abs(static_cast<int>(x)));
    }
    return peak;
}

// [SECTION] Headroom and the limiter -------------------------------------------------------

// The rule: the sum is scaled by 0.8, and past 0.75 of full scale bent towards 0.98 of it.
TEST(AudioMixerMaster, LoudSumsStayUnderFullScaleWhileALoneClipOnlyLosesItsHeadroom) {
    const struct {
        const char* what;
        int voices;
        Samples clip;
        int lowestPeak;   // what the mix reaches at least
        int highestPeak;  // and never goes past
    } cases[] = {
        // 0.8 x 29205 = 23364: a lone clip comes out 0.8 as loud and no quieter.
        {"one loud source", 1, triangle(kClipPeak, 400), 23363, 23365},
        // 4 x 29205 would be 3.6 times full scale; 0.98 x 32768 = 32112.6.
        {"four loud sources summed", 4, triangle(kClipPeak, 400), 30000, 32113},
        {"sixteen sources at full scale", 16, triangle(32767, 400), 30000, 32113},
        {"silence", 4, Samples(800, 0), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer(2);
        const int clip = mixer.addClip(c.clip);
        for (int i = 0; i < c.voices; ++i) {
            ASSERT_GT(mixer.play(clip, 1.0f, false), 0);
        }
        const Samples out = mixed(mixer, 400);
        EXPECT_GE(peakOf(out), c.lowestPeak);
        EXPECT_LE(peakOf(out), c.highestPeak);
        EXPECT_EQ(
            std::count_if(out.begin(), out.end(),
                          [](std::int16_t x) { return std::abs(static_cast<int>(x)) >= 32767; }),
            0)
            << "samples at full scale";
    }
}

// Under the knee the lone clip is the same waveform, 0.8 as loud, sample for sample: the
// limiter does not shape a single source.
TEST(AudioMixerMaster, ALoneSourceIsScaledNotShaped) {
    AudioMixer mixer(2);
    const Samples clip = triangle(kClipPeak, 400);
    mixer.play(mixer.addClip(clip), 1.0f, false);
    const Samples out = mixed(mixer, 400);
    for (std::size_t i = 0; i < clip.size(); ++i) {
        ASSERT_NEAR(out[i], 0.8 * clip[i], 1.0) << "sample " << i;
    }
}

// The knee at 0.75 of full scale after the 0.8 gain: a sum of 0.9375 of full scale.
TEST(AudioMixerMaster, BendsOnlyPastTheKneeAndNeverReachesTheCeiling) {
    EXPECT_FLOAT_EQ(AudioMixer::master(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::master(0.5f), 0.4f);
    EXPECT_FLOAT_EQ(AudioMixer::master(0.93f), 0.8f * 0.93f) << "just under the knee";
    EXPECT_NEAR(AudioMixer::master(0.9375f), 0.75f, 1e-6f) << "at the knee";
    EXPECT_LT(AudioMixer::master(0.96f), 0.8f * 0.96f) << "just past the knee";
    EXPECT_GT(AudioMixer::master(0.96f), AudioMixer::master(0.9375f)) << "still rising";
    EXPECT_FLOAT_EQ(AudioMixer::master(-1.5f), -AudioMixer::master(1.5f));
    float before = 0.0f;
    for (const float sum : {1.0f, 2.0f, 4.0f, 16.0f, 256.0f, 1e6f}) {
        const float out = AudioMixer::master(sum);
        EXPECT_GT(out, before) << "sum " << sum;
        EXPECT_LT(out, 0.98f) << "sum " << sum;
        before = out;
    }
}

// [SECTION] Voices -------------------------------------------------------------------------

TEST(AudioMixerVoices, AOneShotEndsAfterItsLastFrameWhileALoopStartsOver) {
    AudioMixer mixer(1);
    const int clip = mixer.addClip({10000, 20000, 30000, 7000});
    ASSERT_EQ(mixer.clipFrames(clip), 4u);
    AudioMixer stereo(2);
    EXPECT_EQ(stereo.clipFrames(stereo.addClip({1, 2, 3, 4, 5})), 2u) << "half a frame dropped";
    const int once = mixer.play(clip, 1.0f, false);
    const Samples first = mixed(mixer, 3);
    EXPECT_TRUE(mixer.isPlaying(once)) << "one frame to go";
    const Samples rest = mixed(mixer, 3);
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(rest[1], 0);
    EXPECT_EQ(rest[2], 0);

    const int looped = mixer.play(clip, 0.5f, true);
    const Samples wrapped = mixed(mixer, 6);
    EXPECT_TRUE(mixer.isPlaying(looped));
    EXPECT_EQ(wrapped[4], wrapped[0]) << "the fifth frame is the first again";
    EXPECT_EQ(wrapped[5], wrapped[1]);
    EXPECT_NEAR(wrapped[0], 0.5 * 0.8 * 10000, 1.0);
}

TEST(AudioMixerVoices, PauseHoldsTheVoiceWhereItIsAndStopIsFinal) {
    AudioMixer mixer(1);
    const int clip = mixer.addClip({1000, 2000, 3000, 4000});
    const int voice = mixer.play(clip, 1.0f, false);
    EXPECT_NEAR(mixed(mixer, 1)[0], 800, 1.0);
    mixer.pause(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixed(mixer, 2), Samples(2, 0)) << "silent while paused";
    mixer.resume(voice);
    EXPECT_NEAR(mixed(mixer, 1)[0], 1600, 1.0) << "goes on at its second frame";
    mixer.stop(voice);
    mixer.resume(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixed(mixer, 1)[0], 0);
    mixer.stop(0);
    mixer.pause(99);
    EXPECT_EQ(mixer.play(0, 1.0f, false), 0);
    EXPECT_EQ(mixer.play(clip + 1, 1.0f, false), 0);
}

// Left only, right only, half to one side: the far speaker fades, the near one stays full.
TEST(AudioMixerVoices, PanFadesTheFarSpeakerOnly) {
    const struct {
        float pan;
        double left;
        double right;
    } cases[] = {{-1.0f, 1.0, 0.0}, {1.0f, 0.0, 1.0}, {0.5f, 0.5, 1.0}, {-3.0f, 1.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("pan " + std::to_string(c.pan));
        AudioMixer mixer(2);
        const int voice = mixer.play(mixer.addClip({10000, 10000}), 1.0f, true);
        mixer.setPan(voice, c.pan);
        const Samples out = mixed(mixer, 1);
        EXPECT_NEAR(out[0], 8000 * c.left, 1.0);
        EXPECT_NEAR(out[1], 8000 * c.right, 1.0);
    }
}

TEST(AudioMixerVoices, At256VoicesTheNextIsRefusedUntilOneEnds) {
    AudioMixer mixer(2);
    const int clip = mixer.addClip({0, 0});
    std::vector<int> voices;
    for (int i = 0; i < 256; ++i) {
        voices.push_back(mixer.play(clip, 1.0f, true));
        ASSERT_GT(voices.back(), 0) << "voice " << i;
    }
    EXPECT_EQ(mixer.play(clip, 1.0f, true), 0);
    mixer.stop(voices[7]);
    EXPECT_GT(mixer.play(clip, 1.0f, true), 0);
}

}  // namespace
