/*
 * Checks a fade that the caller drives by hand: it starts from the source's own volume, and each
 * Advance writes the next volume to the source and returns whether the end is reached.
 */
#include "engine/audio/volume_fade.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"

namespace engine {
namespace {

class VolumeFadeTest : public testing::Test {
protected:
    AudioDevice device = AudioDevice::OpenNull();
    AudioSource music = device.CreateSource();
};

TEST_F(VolumeFadeTest, MovesLinearlyAndReportsTheEndOnce) {
    music.SetVolume(0.8f);
    VolumeFade fade(music, 0.0f, 0.75f);
    EXPECT_FALSE(fade.Advance(music, 0.375f));
    EXPECT_NEAR(music.Volume(), 0.4f, 1e-5f);
    EXPECT_FALSE(fade.IsDone());
    EXPECT_TRUE(fade.Advance(music, 0.5f));  // overshooting the end stops at the target
    EXPECT_EQ(music.Volume(), 0.0f);
    EXPECT_TRUE(fade.IsDone());
}

TEST_F(VolumeFadeTest, StartsFromTheVolumeTheSourceHasThen) {
    music.SetVolume(0.2f);
    VolumeFade fade(music, 1.0f, 1.0f);
    fade.Advance(music, 0.5f);
    // Halfway from 0.2 to 1.0: 0.2 + 0.5 × 0.8 = 0.6.
    EXPECT_NEAR(music.Volume(), 0.6f, 1e-5f);
}

TEST_F(VolumeFadeTest, WithoutADurationItJumpsAndBadInputStaysInRange) {
    music.SetVolume(0.5f);
    // The target of 2.0 is cut to 1.0; further down, a negative step moves nothing.
    VolumeFade jump(music, 2.0f, 0.0f);
    EXPECT_TRUE(jump.Advance(music, 0.0f));
    EXPECT_EQ(music.Volume(), 1.0f);
    VolumeFade fade(music, 0.0f, 1.0f);
    EXPECT_FALSE(fade.Advance(music, -1.0f));
    EXPECT_EQ(music.Volume(), 1.0f);
    EXPECT_TRUE(VolumeFade().IsDone());
}

}  // namespace
}  // namespace engine
