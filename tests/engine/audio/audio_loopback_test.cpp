// What a player would hear, rendered through OpenAL's loopback device.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "tests/engine/audio/test_clips.h"

namespace engine::loopback_tests {
namespace {

using testing_clips::kRate;
using testing_clips::Tone;

constexpr float kFrame = 1.0f / 60.0f;
// Sample frames rendered for one game frame. It has to agree with kFrame, or the sound would drift
// from the game time given to Update.
constexpr int kFramesPerUpdate = kRate / 60;

struct Heard {
    float left = 0.0f;
    float right = 0.0f;
    float Peak() const { return std::max(left, right); }
};

class Loopback : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a loopback device.
    void SetUp() override {
        ASSERT_EQ(device.Output(), AudioOutput::Loopback) << "no OpenAL loopback device";
    }

    // Runs game frames and returns the loudest sample heard on each side.
    Heard Listen(float seconds) {
        Heard heard;
        // Two floats per sample frame, left then right, which is why the scan below goes in steps
        // of two.
        std::vector<float> buffer(2 * kFramesPerUpdate);
        // The small margin keeps rounding in the summed time from adding a frame: 0.1 s gives six
        // frames, and Listen(kFrame) gives one.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            // Update goes before Render so that what the test has just changed is part of the
            // sound it measures.
            device.Update(kFrame);
            EXPECT_TRUE(device.Render(buffer));
            for (std::size_t i = 0; i < buffer.size(); i += 2) {
                heard.left = std::max(heard.left, std::abs(buffer[i]));
                heard.right = std::max(heard.right, std::abs(buffer[i + 1]));
            }
        }
        return heard;
    }

    AudioDevice device =
        AudioDevice::OpenLoopback(AudioDeviceSettings{.loopbackSampleRate = kRate});
    // Declared after the device that made it, so it is destroyed first.
    AudioSource source = device.CreateSource();
};

TEST_F(Loopback, APlayedClipIsHeardOnBothSidesAndStopBringsSilence) {
    source.SetClip(Tone(1.0f, 0.5f, 0.5f));
    source.Play();
    const Heard playing = Listen(0.2f);
    EXPECT_NEAR(playing.left, 0.5f, 0.01f);
    EXPECT_NEAR(playing.right, 0.5f, 0.01f);
    source.Stop();
    EXPECT_LT(Listen(0.1f).Peak(), 1e-6f);
}

TEST_F(Loopback, AGroupAtMinusEightyDecibelsIsSilent) {
    AudioSource music = device.CreateSource();
    music.SetOutput(*device.Mixer().FindGroup("BGM"));
    music.SetClip(Tone(1.0f));
    music.Play();
    source.SetOutput(*device.Mixer().FindGroup("SFX"));
    source.SetClip(Tone(1.0f));
    source.Play();
    ASSERT_TRUE(device.Mixer().SetFloat("BGM Volume", -80.0f));
    // Both tones play at 0.5; a music group that still sounded would push the peak above that.
    EXPECT_NEAR(Listen(0.1f).Peak(), 0.5f, 0.01f);  // the effects alone
    ASSERT_TRUE(device.Mixer().SetFloat("SFX Volume", -80.0f));
    Listen(kFrame);  // OpenAL glides to a new gain within a frame, against clicks
    EXPECT_LT(Listen(0.1f).Peak(), 1e-6f);
}

TEST_F(Loopback, TwoOneShotsStartedInOneFrameBothSound) {
    // At 0.3 two shots add up to 0.6, below full scale, so the sum can be measured without
    // clipping.
    const auto click = Tone(0.3f, 0.3f, 0.3f);
    source.PlayOneShot(click);
    const float one = Listen(0.1f).Peak();
    // The first shot has 0.2 s left to play. Stopping it and letting a frame pass keeps it out of
    // the second measurement.
    source.Stop();
    Listen(kFrame);
    source.PlayOneShot(click);
    source.PlayOneShot(click);
    const float two = Listen(0.1f).Peak();
    EXPECT_NEAR(one, 0.3f, 0.01f);
    EXPECT_NEAR(two, 2.0f * one, 0.02f);
}

TEST_F(Loopback, PauseAndResumeKeepThePlace) {
    // The tone grows louder through the clip, so its level tells where playback is.
    source.SetClip(Tone(2.0f, 0.2f, 0.8f));
    source.Play();
    Listen(0.5f);
    source.Pause();
    EXPECT_LT(Listen(0.5f).Peak(), 1e-6f);
    source.Resume();
    const float atResume = Listen(kFrame).Peak();
    // The level climbs from 0.2 to 0.8 over 2 s, so 0.5 s in it is 0.35. Starting over would give
    // 0.2, and running on through the pause 0.5.
    EXPECT_NEAR(atResume, 0.2f + 0.6f * 0.5f / 2.0f, 0.02f);
}

TEST_F(Loopback, AVolumeChangeIsHeardWithinAFrame) {
    source.SetClip(Tone(1.0f));
    source.Play();
    Listen(kFrame);
    source.SetVolume(0.25f);
    Listen(kFrame);  // the glide to the new gain
    // The tone's 0.5 times the volume of 0.25 is 0.125.
    EXPECT_NEAR(Listen(kFrame).Peak(), 0.125f, 0.005f);
}

TEST_F(Loopback, SixteenBitClipsPlayToo) {
    std::vector<std::int16_t> samples(kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A square wave that changes sign every 50 samples; 8192 / 32768 is the 0.25 expected
        // below.
        samples[i] = (i / 50) % 2 == 0 ? 8192 : -8192;
    }
    source.SetClip(AudioClip::FromPcm16("square", 1, kRate, std::move(samples)).clip);
    source.Play();
    EXPECT_NEAR(Listen(0.1f).Peak(), 0.25f, 0.01f);
}

TEST_F(Loopback, ASourceThatIsDestroyedFallsSilent) {
    {
        // The scope ends with about 0.9 s of the tone still to play, so the silence after it comes
        // from the destruction and not from the clip running out.
        AudioSource shortLived = device.CreateSource();
        shortLived.SetClip(Tone(1.0f));
        shortLived.Play();
        ASSERT_GT(Listen(0.1f).Peak(), 0.4f);
    }
    EXPECT_LT(Listen(0.1f).Peak(), 1e-6f);
}

class SpatialLoopback : public Loopback {
protected:
    void SetUp() override {
        Loopback::SetUp();
        source.SetClip(Tone(1.0f));
        // Looped so that the 1 s tone does not run out while one test listens at several places.
        source.SetLoop(true);
        source.SetSpatialBlend(1.0f);
        source.SetMinDistance(0.0f);
        source.SetMaxDistance(15.0f);
        // Away from the origin, so a distance measured from there instead of from the listener
        // would give wrong levels.
        device.Listener().SetPosition({10.0f, 0.0f, 0.0f});
    }
};

TEST_F(SpatialLoopback, FallsLinearlyToSilenceAtTheMaximumDistance) {
    struct Case {
        float distance;
        float gain;
    };
    source.Play();
    // Straight ahead, so that both ears hear it alike; the first frame lets the gain settle.
    const auto heardAt = [this](float distance) {
        source.SetPosition({10.0f, 0.0f, -distance});
        Listen(kFrame);
        return Listen(kFrame);
    };
    // Levels are compared with this one, as a ratio. 0.01 is close enough to count as full level,
    // since 1 - 0.01 / 15 is 0.9993, within the tolerance used below.
    const float beside = heardAt(0.01f).Peak();
    ASSERT_GT(beside, 0.1f);
    // With a minimum distance of 0 and a maximum of 15 the gain is 1 - distance / 15: 3 gives 0.8
    // and 7.5 gives 0.5. From 15 on it stays 0.
    for (const Case c :
         {Case{3.0f, 0.8f}, Case{7.5f, 0.5f}, Case{15.1f, 0.0f}, Case{40.0f, 0.0f}}) {
        const Heard heard = heardAt(c.distance);
        EXPECT_NEAR(heard.left, heard.right, 1e-3f) << c.distance;
        if (c.gain == 0.0f) {
            EXPECT_LT(heard.Peak(), 1e-6f) << c.distance;
        } else {
            EXPECT_NEAR(heard.Peak() / beside, c.gain, 0.01f) << c.distance;
        }
    }
}

TEST_F(SpatialLoopback, ASoundOnTheRightIsLouderInTheRightEar) {
    // Three units along +X from the listener, which is to the right while it faces -Z. Facing +Z
    // puts the same spot on the left.
    source.SetPosition({13.0f, 0.0f, 0.0f});
    source.Play();
    const Heard heard = Listen(0.1f);
    EXPECT_GT(heard.right, 2.0f * heard.left);
    device.Listener().SetOrientation({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});  // turned round
    // Lets the gains settle after the turn, so the old balance does not count in the peaks.
    Listen(kFrame);
    const Heard turned = Listen(0.1f);
    EXPECT_GT(turned.left, 2.0f * turned.right);
}

}  // namespace
}  // namespace engine::loopback_tests
