// How sources keep play state and time, checked on the null output, which keeps both
// without making a sound.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/platform/log.h"
#include "tests/engine/audio/test_clips.h"

namespace engine {
namespace {

using testing_clips::Tone;

// The step of one Update, so 0.5 s of sound lasts 30 updates.
constexpr float kFrame = 1.0f / 60.0f;

// The source's initializer calls the device, so device must stay declared first; it is then also
// destroyed last.
class NullAudio : public testing::Test {
protected:
    void RunFor(float seconds) {
        // The 1e-4 s of slack absorbs rounding in the summed t: RunFor(0.25f) means 15 updates,
        // and a t just short of 0.25 after them would otherwise let a 16th through.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            device.Update(kFrame);
        }
    }

    AudioDevice device = AudioDevice::OpenNull();
    AudioSource source = device.CreateSource();
};

TEST_F(NullAudio, APlayedClipIsPlayingAtOnceAndEndsAfterItsLength) {
    source.SetClip(Tone(0.5f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f - kFrame, 1e-3f);  // its time starts with the first Update
    // 15 + 18 = 33 updates put the time 32 frames on, past the clip's 30, so it has ended and
    // reads 0 again.
    RunFor(0.3f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(NullAudio, ALoopingClipWrapsAround) {
    source.SetClip(Tone(0.5f));
    source.SetLoop(true);
    source.Play();
    for (int frame = 0; frame < 66; ++frame) {
        device.Update(kFrame);
    }
    EXPECT_TRUE(source.IsPlaying());
    // Of the 66 updates the first only starts the clip, so 65 frames pass: 1.083 s, less two
    // rounds of 0.5 s, leaves 0.083 s.
    EXPECT_NEAR(source.Time(), 65 * kFrame - 1.0f, 1e-3f);
}

TEST_F(NullAudio, PauseHoldsTimeAndResumeGoesOn) {
    source.SetClip(Tone(2.0f));
    source.Play();
    RunFor(0.5f);
    const float atPause = source.Time();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    RunFor(1.0f);
    EXPECT_EQ(source.Time(), atPause);
    source.Resume();
    RunFor(0.5f);
    // Unlike Play, Resume loses no frame to starting: 30 updates add the full 0.5 s.
    EXPECT_NEAR(source.Time(), atPause + 0.5f, 1e-3f);
}

TEST_F(NullAudio, PlayRestartsAndStopEndsEverything) {
    source.SetClip(Tone(2.0f));
    source.Play();
    source.PlayOneShot(Tone(1.0f));
    RunFor(0.5f);
    source.Play();
    RunFor(kFrame);
    EXPECT_NEAR(source.Time(), 0.0f, 1e-6f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // The one-shot had about half a second left, so a count of 0 shows that Stop ended it along
    // with the clip.
    RunFor(kFrame);
    EXPECT_EQ(device.VoicesInUse(), 0);
}

TEST_F(NullAudio, OneShotsPlayAlongsideTheClipAndEndOnTheirOwn) {
    source.PlayOneShot(Tone(0.2f));
    source.PlayOneShot(Tone(0.4f));
    // No clip is set, so IsPlaying counts one-shots too. After 18 updates the 0.2 s shot (12
    // frames) is over and the 0.4 s one (24 frames) still holds its voice.
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.VoicesInUse(), 1);
    RunFor(0.2f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.VoicesInUse(), 0);
}

TEST_F(NullAudio, ChangingTheClipStopsTheOldOne) {
    const auto clip = Tone(1.0f);
    source.SetClip(clip);
    source.Play();
    RunFor(0.2f);
    // Setting the clip it already has changes nothing. The next Tone has the same samples but is
    // another object, which is enough to stop playback.
    source.SetClip(clip);
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(Tone(1.0f));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullAudio, VolumesAndDistancesStayInTheirRanges) {
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetSpatialBlend(2.0f);
    EXPECT_EQ(source.SpatialBlend(), 1.0f);
    source.SetMaxDistance(-5.0f);
    EXPECT_EQ(source.MaxDistance(), 0.0f);
}

TEST_F(NullAudio, ASourceOutlivingItsDeviceIsSilentAndSafe) {
    AudioSource survivor;
    {
        AudioDevice shortLived = AudioDevice::OpenNull();
        survivor = shortLived.CreateSource();
        survivor.SetClip(Tone(0.5f));
        survivor.Play();
        // The device ends with this block while survivor lives on, so the calls below reach a
        // source whose device is gone.
        shortLived.Update(kFrame);
    }
    survivor.PlayOneShot(Tone(0.5f));
    survivor.Stop();
    EXPECT_FALSE(survivor.IsPlaying());
}

TEST_F(NullAudio, AnEmptySourceDoesNothing) {
    // A default-made source belongs to no device and doesn't even keep the clip it is given.
    AudioSource empty;
    empty.SetClip(Tone(0.5f));
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Clip(), nullptr);
}

TEST_F(NullAudio, ADestroyedSourceFreesItsVoice) {
    {
        AudioSource shortLived = device.CreateSource();
        shortLived.SetClip(Tone(1.0f));
        shortLived.Play();
        RunFor(kFrame);
        EXPECT_EQ(device.VoicesInUse(), 1);
    }
    RunFor(kFrame);
    EXPECT_EQ(device.VoicesInUse(), 0);
}

// Three sources share two voices, so the third sound has to take a voice, run unheard or be
// dropped.
class FullVoicePool : public testing::Test {
protected:
    AudioDevice device = AudioDevice::OpenNull(AudioDeviceSettings{.maxVoices = 2});
    AudioSource first = device.CreateSource();
    AudioSource second = device.CreateSource();
    AudioSource third = device.CreateSource();
};

TEST_F(FullVoicePool, ANewOneShotTakesTheVoiceOfTheOldestOneShot) {
    first.PlayOneShot(Tone(1.0f));
    device.Update(kFrame);
    second.PlayOneShot(Tone(1.0f));
    device.Update(kFrame);
    third.PlayOneShot(Tone(1.0f));
    device.Update(kFrame);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_EQ(device.VoicesInUse(), 2);
}

TEST_F(FullVoicePool, AClipWithoutAVoiceRunsOnUnheardAndAOneShotIsDropped) {
    for (AudioSource* source : {&first, &second, &third}) {
        source->SetClip(Tone(1.0f));
        source->Play();
    }
    device.Update(kFrame);
    device.Update(kFrame);
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_NEAR(third.Time(), kFrame, 1e-5f);
    // Clips hold both voices, and a one-shot can't displace them. IsPlaying would still be true
    // here through third's own clip, so the drop shows only after that clip is stopped.
    third.PlayOneShot(Tone(1.0f));
    device.Update(kFrame);
    EXPECT_EQ(device.VoicesInUse(), 2);
    third.Stop();
    third.PlayOneShot(Tone(1.0f));
    device.Update(kFrame);
    EXPECT_FALSE(third.IsPlaying());
}

TEST_F(FullVoicePool, AClipTakesAVoiceFromAOneShot) {
    first.PlayOneShot(Tone(1.0f));
    second.PlayOneShot(Tone(1.0f));
    device.Update(kFrame);
    third.SetClip(Tone(1.0f));
    third.Play();
    device.Update(kFrame);
    // Both one-shots began in the same frame; the one started earlier gives way to the clip.
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(third.IsPlaying());
}

TEST(AudioDeviceOpen, WithoutASoundDeviceItRunsSilentWithOneWarning) {
    // The capture has to exist before the device is opened, or the warning would be missed.
    LogCapture log;
    const AudioDevice device = AudioDevice::OpenDefault();
    if (device.Output() == AudioOutput::Device) {
        GTEST_SKIP() << "this machine has a sound device";
    }
    EXPECT_EQ(device.Output(), AudioOutput::Null);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
}

}  // namespace
}  // namespace engine
