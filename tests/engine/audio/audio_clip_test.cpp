/*
 * Checks that AudioClip's factories turn raw samples into a clip or give back a result that tests
 * false and carries an error. The refusals run as a parameterised suite, one test per row, and the
 * plain tests cover length, 16-bit conversion and ids. A result's clip is read after the result
 * has tested true.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each case breaks one rule and keeps the other fields valid, so a refusal can be put down to that
// rule.
struct BadClipCase {
    const char* what;
    int channels;
    int sampleRate;
    std::vector<float> samples;
};

class AudioClipRefuses : public testing::TestWithParam<BadClipCase> {};

TEST_P(AudioClipRefuses, ALayoutItCannotPlayWithAReason) {
    const BadClipCase& c = GetParam();
    const AudioClipResult result = AudioClip::FromFloat("bad", c.channels, c.sampleRate, c.samples);
    EXPECT_FALSE(result) << c.what;
    // The message has to quote the clip's name, so that a log tells which clip was refused.
    EXPECT_NE(result.error.find("\"bad\""), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClipRefuses,
    testing::Values(BadClipCase{"no channels", 0, 48000, {0.0f}},
                    BadClipCase{"three channels", 3, 48000, {0.0f, 0.0f, 0.0f}},
                    BadClipCase{"rate too low", 1, 100, {0.0f}},
                    BadClipCase{"rate too high", 1, 400000, {0.0f}},
                    BadClipCase{"no samples", 1, 48000, {}},
                    BadClipCase{"half a stereo frame", 2, 48000, {0.0f, 0.0f, 0.0f}},
                    BadClipCase{
                        "not a number", 1, 48000, {0.0f, std::numeric_limits<float>::quiet_NaN()}},
                    BadClipCase{"infinite", 1, 48000, {std::numeric_limits<float>::infinity()}}));

TEST(AudioClip, KnowsItsLengthInFramesAndSeconds) {
    // 44100 floats in two channels are 22050 frames, and at 44100 frames a second that lasts 0.5
    // s.
    const AudioClipResult result =
        AudioClip::FromFloat("stereo", 2, 44100, std::vector<float>(2 * 22050, 0.25f));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->Frames(), 22050);
    EXPECT_FLOAT_EQ(result.clip->Length(), 0.5f);
    EXPECT_EQ(result.clip->Channels(), 2);
    EXPECT_EQ(result.clip->Format(), AudioClip::SampleFormat::Float32);
}

TEST(AudioClip, ReadsSixteenBitSamplesAsFloat) {
    // Samples are interleaved, so Sample(1, 1) is the fourth value. Dividing by 32768 makes -32768
    // exactly -1 and 16384 exactly 0.5, while 32767 falls just short of 1 and needs the tolerance.
    const AudioClipResult result = AudioClip::FromPcm16("pcm", 2, 48000, {-32768, 16384, 0, 32767});
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->Frames(), 2);
    EXPECT_FLOAT_EQ(result.clip->Sample(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(result.clip->Sample(0, 1), 0.5f);
    EXPECT_NEAR(result.clip->Sample(1, 1), 1.0f, 1e-4f);
}

TEST(AudioClip, EveryClipHasItsOwnId) {
    // Same name and same samples on purpose: the id does not come from the content.
    const auto a = AudioClip::FromFloat("a", 1, 48000, {0.0f});
    const auto b = AudioClip::FromFloat("a", 1, 48000, {0.0f});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.clip->Id(), b.clip->Id());
}

}  // namespace
}  // namespace engine
