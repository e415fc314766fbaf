/*
 * Checks the mixer's group tree and its decibel arithmetic, with no audio device involved. An
 * exposed parameter sets one group's volume in decibels by name, and EffectiveGain multiplies the
 * linear gains from that group up to Master. Each test builds its own AudioMixer, so no volume
 * carries over.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioMixer, HasTheGamesGroupsAndParameters) {
    const AudioMixer mixer;
    const auto bgm = mixer.FindGroup("BGM");
    const auto sfx = mixer.FindGroup("SFX");
    ASSERT_TRUE(bgm && sfx);
    EXPECT_EQ(mixer.GroupName(mixer.Master()), "Master");
    EXPECT_EQ(mixer.GetFloat("BGM Volume"), 0.0f);
    EXPECT_EQ(mixer.GetFloat("SFX Volume"), 0.0f);
    // An unknown name gives an empty result, which is not the same as a volume of 0 dB.
    EXPECT_FALSE(mixer.GetFloat("Music Volume"));
}

TEST(AudioMixer, AnExposedParameterSetsItsGroupOnly) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("BGM Volume", -6.0f));
    EXPECT_EQ(mixer.GetFloat("BGM Volume"), -6.0f);
    // 10^(-6 / 20) is about 0.501; the sibling group stays at 1.
    EXPECT_NEAR(mixer.EffectiveGain(*mixer.FindGroup("BGM")), 0.501f, 1e-3f);
    EXPECT_FLOAT_EQ(mixer.EffectiveGain(*mixer.FindGroup("SFX")), 1.0f);
}

TEST(AudioMixer, GainsMultiplyDownTheTree) {
    AudioMixer mixer;
    // -6.0206 dB is a gain of 0.5, so Master and SFX together give 0.5 * 0.5 = 0.25.
    mixer.SetGroupVolume(mixer.Master(), -6.0206f);
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", -6.0206f));
    EXPECT_NEAR(mixer.EffectiveGain(*mixer.FindGroup("SFX")), 0.25f, 1e-4f);
}

TEST(AudioMixer, EightyDecibelsDownIsSilentAndLowerIsClamped) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", -80.0f));
    // Exactly 0, although 10^(-80 / 20) would be 0.0001: the lowest volume counts as silence.
    EXPECT_EQ(mixer.EffectiveGain(*mixer.FindGroup("SFX")), 0.0f);
    // A value out of range is accepted and clamped to between -80 and 20 dB, so SetFloat still
    // returns true.
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", -200.0f));
    EXPECT_EQ(mixer.GetFloat("SFX Volume"), -80.0f);
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", 60.0f));
    EXPECT_EQ(mixer.GetFloat("SFX Volume"), 20.0f);
}

TEST(AudioMixer, RefusesUnknownNamesAndNonNumbersAndKeepsTheOldValue) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("BGM Volume", -3.0f));
    // Parameter names are case-sensitive.
    EXPECT_FALSE(mixer.SetFloat("bgm volume", -10.0f));
    EXPECT_FALSE(mixer.SetFloat("BGM Volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.GetFloat("BGM Volume"), -3.0f);
}

TEST(AudioMixer, ExposesNewGroupsUnderUniqueNames) {
    AudioMixer mixer;
    const AudioMixerGroupId ambience = mixer.AddGroup("Ambience", *mixer.FindGroup("SFX"));
    EXPECT_TRUE(mixer.ExposeParameter("Ambience Volume", ambience));
    // A name already in use is refused and stays with its group: the next call still mutes SFX,
    // and Ambience falls silent as its child.
    EXPECT_FALSE(mixer.ExposeParameter("SFX Volume", ambience));
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", -80.0f));
    EXPECT_EQ(mixer.EffectiveGain(ambience), 0.0f);
}

TEST(AudioMixer, SettingsVolumesTurnIntoDecibels) {
    struct Case {
        float gain;
        float decibels;
    };
    // The rows follow 20 * log10(gain), so 0.1 gives -20. Zero and negative gains have no
    // logarithm and go to the floor of -80 dB.
    for (const Case c :
         {Case{1.0f, 0.0f}, Case{0.8f, -1.9382f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f},
          Case{0.01f, -40.0f}, Case{0.0f, -80.0f}, Case{-1.0f, -80.0f}}) {
        EXPECT_NEAR(GainToDecibels(c.gain), c.decibels, 1e-3f) << c.gain;
        // Gains at or below 0 are left out of the way back, since -1 becomes -80 dB and that turns
        // into 0.
        if (c.gain > 0.0f) {
            EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.gain;
        }
    }
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f);
}

}  // namespace
}  // namespace engine
