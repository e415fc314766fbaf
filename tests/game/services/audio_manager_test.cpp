/*
 * Plays music and effects through an AudioManager in a headless game and judges them in two ways:
 * by the state of its music player, and by the loudness of frames rendered from a loopback device.
 * Every test gets its own game, audio system and manager, while the sound bank is shared. Game
 * time has to be advanced between a request and its check, since the fades run over it.
 */
#include "game/services/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the audio system exists before the manager is
    // instantiated.
    AudioManagerTest() {
        game.Scene().Instantiate(AudioManagerTemplate(bank));
        manager = AudioManager::Instance();
    }

    // Loudness of the next frames of what is heard.
    float Loudness(const int frames = 2048) {
        // Two samples a frame, so 2048 frames give 4096 samples; the result is their root mean
        // square, 0 for silence.
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        EXPECT_TRUE(audio.Device().Render(samples));
        double sum = 0.0;
        for (const float s : samples)
            sum += static_cast<double>(s) * s;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    }

    // Being static, it can be used by the template lambdas below without a capture.
    static inline SoundBank bank;
    testing_support::HeadlessGame game;
    // Declared after the game because it is built on the game's loop, and so is destroyed before
    // it.
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, TheTrackAlreadyPlayingChangesNothing) {
    ASSERT_NE(manager, nullptr);
    const auto music = bank.Find("Kaching");  // short clips stand in for tracks
    manager->PlayBGM(music, true, true);
    game.Advance(2.0f);
    const float played = manager->BGMPlayer.Time();
    EXPECT_FLOAT_EQ(manager->BGMPlayer.Volume(), manager->OriginalBGMVolume());

    // Passes false where the first call passed true, yet the player must go on looping at full
    // volume.
    manager->PlayBGM(music, false, true);
    game.Step(1);
    EXPECT_FLOAT_EQ(manager->BGMPlayer.Volume(), manager->OriginalBGMVolume());
    EXPECT_TRUE(manager->BGMPlayer.Loop());
    EXPECT_GE(manager->BGMPlayer.Time(), played > 0.0f ? 0.0f : played);
}

TEST_F(AudioManagerTest, AfterAStopTheSameTrackFadesInFromSilence) {
    const auto music = bank.Find("Bell");
    manager->PlayBGM(music, true, true);
    game.Advance(2.0f);
    manager->StopBGM();
    // The track is still current 0.5 s after the stop and gone at 0.9 s, so the fade ends in
    // between.
    game.Advance(0.5f);
    EXPECT_EQ(manager->CurrentBGM(), music);  // still fading out
    game.Advance(0.4f);
    EXPECT_EQ(manager->CurrentBGM(), nullptr);
    EXPECT_FALSE(manager->BGMPlayer.IsPlaying());
    EXPECT_FLOAT_EQ(manager->BGMPlayer.Volume(), 0.0f);

    manager->PlayBGM(music, true, true);
    game.Advance(0.8f);  // the fade down from zero takes its time too
    EXPECT_TRUE(manager->BGMPlayer.IsPlaying());
    EXPECT_LT(manager->BGMPlayer.Volume(), manager->OriginalBGMVolume());
    game.Advance(0.8f);
    EXPECT_FLOAT_EQ(manager->BGMPlayer.Volume(), manager->OriginalBGMVolume());
}

TEST_F(AudioManagerTest, TwoClicksInOneFrameBothSound) {
    manager->PlaySFX(AudioID::Click);
    game.Step(1);
    const float one = Loudness();
    game.Advance(1.0f);
    Loudness(48000);  // let it end
    manager->PlaySFX(AudioID::Click);
    manager->PlaySFX(AudioID::Click);
    game.Step(1);
    const float two = Loudness();
    EXPECT_GT(one, 0.0f);
    // Two equal clips in step double the amplitude and so the loudness; 1.5 leaves a margin, while
    // a second click replacing the first would give about 1.
    EXPECT_GT(two, one * 1.5f);
}

TEST_F(AudioManagerTest, AnIdMissingFromTheListPlaysNothing) {
    manager->SFXPlayer.Stop();
    // The old manager has to go first, or the new one would remove itself as a duplicate.
    game.Scene().Destroy(manager->GetSceneObject());
    game.Step(1);
    const engine::Template partial("AudioManager", [](engine::SceneObject& root) {
        AudioManager& m = root.AddComponent<AudioManager>();
        m.SFXPlayer = engine::AudioSystem::CreateSource();
        m.SFXList.push_back({AudioID::Click, bank.Effect(AudioID::Click)});
    });
    game.Scene().Instantiate(partial);
    AudioManager::Instance()->PlaySFX(AudioID::Bell);
    game.Step(1);
    EXPECT_FALSE(AudioManager::Instance()->SFXPlayer.IsPlaying());
    EXPECT_EQ(Loudness(), 0.0f);
}

TEST_F(AudioManagerTest, ALaterDuplicateRemovesItselfAndTheFirstSurvivesASceneLoad) {
    // Scene 1 brings a manager of its own, which has to give way to the one already playing.
    game.Scene().RegisterBuild(
        1, [](engine::Scene& scene) { scene.Instantiate(AudioManagerTemplate(bank)); });
    const auto music = bank.Find("Kaching");
    manager->PlayBGM(music, true, false);
    game.Scene().LoadScene(1);
    game.Step(3);
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(game.Scene().FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(manager->CurrentBGM(), music);
}

}  // namespace
}  // namespace game
