/*
 * Checks the generated sounds of a SoundBank by reading their samples: loudness, length, channels,
 * quiet ends, and lookup by id and by name. One bank is built for the whole suite and shared by
 * the tests, which only read from it; two tests build a second bank to compare with it, one with
 * silent music and one made the same way. Peak, LevelAt and SameSamples do the measuring, over a
 * whole clip, at one frame, and between two clips. Lookups are compared as pointers, so Find has
 * to return the very clip that the other accessors return.
 */
#include "game/content/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace game {
namespace {

// The largest absolute sample over all frames and channels, so a negative swing counts as much as
// a positive one. A clip without frames gives 0.
float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (std::int64_t f = 0; f < clip.Frames(); ++f) {
        for (int c = 0; c < clip.Channels(); ++c) {
            peak = std::max(peak, std::abs(clip.Sample(f, c)));
        }
    }
    return peak;
}

// The loudest of the clip's channels at one frame.
float LevelAt(const engine::AudioClip& clip, std::int64_t frame) {
    float level = 0.0f;
    for (int c = 0; c < clip.Channels(); ++c) {
        level = std::max(level, std::abs(clip.Sample(frame, c)));
    }
    return level;
}

// Compares the shape first, so the loops below never read past the end of the shorter clip.
// Samples have to be exactly equal, with no tolerance.
bool SameSamples(const engine::AudioClip& a, const engine::AudioClip& b) {
    if (a.Frames() != b.Frames() || a.Channels() != b.Channels()) {
        return false;
    }
    for (std::int64_t f = 0; f < a.Frames(); ++f) {
        for (int c = 0; c < a.Channels(); ++c) {
            if (a.Sample(f, c) != b.Sample(f, c)) {
                return false;
            }
        }
    }
    return true;
}

class SoundBankTest : public testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so the sounds are
    // generated a single time. A test that changed the bank would affect the ones after it.
    static void SetUpTestSuite() { bank = std::make_unique<SoundBank>(); }
    static void TearDownTestSuite() { bank.reset(); }

    static inline std::unique_ptr<SoundBank> bank;
};

TEST_F(SoundBankTest, EveryEffectHasANamedAudibleMonoClip) {
    // The position in this table is the numeric value of the AudioID: names[8] is "Kaching", so id
    // 8 must carry that name. An id inserted in the middle of the enum needs its name at the same
    // place here.
    const char* names[kAudioIDCount] = {"Pick",         "Throw",         "Impact",    "Draw",
                                        "Flip",         "Scanner",       "Beep",      "Coin",
                                        "Kaching",      "DoorOpen",      "DoorClose", "SlidingDoor",
                                        "EntranceOpen", "EntranceClose", "Click",     "TrashCan",
                                        "LevelUp",      "Construction",  "Bell"};
    for (int i = 0; i < kAudioIDCount; ++i) {
        const auto id = static_cast<AudioID>(i);
        EXPECT_EQ(AudioIDName(id), names[i]);
        const auto clip = bank->Effect(id);
        // An ASSERT, because the lines below dereference the clip.
        ASSERT_NE(clip, nullptr) << names[i];
        EXPECT_EQ(clip->Name(), names[i]);
        EXPECT_EQ(clip->Channels(), 1) << names[i];  // mono, so that it can be placed in 3D
        EXPECT_GT(Peak(*clip), 0.1f) << names[i];
        EXPECT_GT(clip->Length(), 0.02f) << names[i];
        EXPECT_LT(clip->Length(), 2.0f) << names[i];
        EXPECT_EQ(bank->Find(names[i]), clip);
    }
    // One past the last id, and below it a negative one: ids out of range give a null clip and an
    // empty name.
    EXPECT_EQ(bank->Effect(static_cast<AudioID>(kAudioIDCount)), nullptr);
    EXPECT_EQ(AudioIDName(static_cast<AudioID>(-1)), "");
}

TEST_F(SoundBankTest, NoClipComesNearClipping) {
    for (const auto& clip : bank->All()) {
        EXPECT_LT(Peak(*clip), 0.9f) << clip->Name();
    }
}

TEST_F(SoundBankTest, EffectsStartAndEndInSilence) {
    for (const auto& clip : bank->All()) {
        // The three loops are left out because they repeat without a pause. Their ends are held to
        // looser limits in the test of the loops.
        if (clip == bank->CarEngine() || clip == bank->MenuMusic() || clip == bank->StoreMusic()) {
            continue;
        }
        EXPECT_LT(LevelAt(*clip, 0), 1e-3f) << clip->Name();
        // Frames count from 0, so the last one is Frames() - 1. A clip cut off at a higher level
        // would end in an audible click.
        EXPECT_LT(LevelAt(*clip, clip->Frames() - 1), 1e-3f) << clip->Name();
    }
}

TEST_F(SoundBankTest, LoopsJoinQuietlyAtTheirEnds) {
    for (const auto& loop : {bank->CarEngine(), bank->MenuMusic(), bank->StoreMusic()}) {
        ASSERT_NE(loop, nullptr);
        const std::int64_t last = loop->Frames() - 1;
        for (int c = 0; c < loop->Channels(); ++c) {
            EXPECT_LT(std::abs(loop->Sample(0, c)), 0.01f) << loop->Name();
            EXPECT_LT(std::abs(loop->Sample(last, c)), 0.02f) << loop->Name();
            // The jump from the last sample back to the first is what is heard when the loop
            // repeats. The two limits above don't cover it: -0.015 at the end and 0.008 at the
            // start both pass, yet they lie 0.023 apart.
            EXPECT_LT(std::abs(loop->Sample(last, c) - loop->Sample(0, c)), 0.02f) << loop->Name();
        }
    }
}

TEST_F(SoundBankTest, MusicIsStereoAndLastsTwentyToFortySeconds) {
    for (const auto& music : {bank->MenuMusic(), bank->StoreMusic()}) {
        EXPECT_EQ(music->Channels(), 2) << music->Name();
        EXPECT_GE(music->Length(), 20.0f) << music->Name();
        EXPECT_LE(music->Length(), 40.0f) << music->Name();
    }
    EXPECT_EQ(bank->Find("MenuMusic"), bank->MenuMusic());
    EXPECT_EQ(bank->Find("StoreMusic"), bank->StoreMusic());
}

// Without a sound device the music is silence, but as long as the music, so that whatever
// times itself by the loop behaves the same.
TEST_F(SoundBankTest, SilentMusicLastsAsLongAsTheComposed) {
    const SoundBank silent(MusicMode::Silent);
    // Each pair sets the composed track beside its silent counterpart, in the order that the loop
    // below unpacks them.
    const std::pair<std::shared_ptr<const engine::AudioClip>,
                    std::shared_ptr<const engine::AudioClip>>
        tracks[] = {{bank->MenuMusic(), silent.MenuMusic()},
                    {bank->StoreMusic(), silent.StoreMusic()}};
    for (const auto& [composed, quiet] : tracks) {
        EXPECT_EQ(quiet->Name(), composed->Name());
        EXPECT_EQ(quiet->Channels(), composed->Channels());
        EXPECT_EQ(quiet->SampleRate(), composed->SampleRate());
        EXPECT_EQ(quiet->Frames(), composed->Frames()) << composed->Name();
        // Frames and channels have been compared above; when they match, a false here can only
        // come from the samples, which shows that the silent bank didn't simply compose the music
        // as well.
        EXPECT_FALSE(SameSamples(*quiet, *composed)) << composed->Name();
    }
    EXPECT_EQ(silent.Find("StoreMusic"), silent.StoreMusic());
}

TEST_F(SoundBankTest, FootstepsAndTheEngineAreFoundByName) {
    for (int v = 0; v < 4; ++v) {
        const auto step = bank->Find("Footstep" + std::to_string(v));
        ASSERT_NE(step, nullptr) << v;
        EXPECT_EQ(step, bank->Footstep(v));
        // Variant 0 has no predecessor; each later one must differ from the one before it, so that
        // two steps in a row don't sound the same.
        if (v > 0) {
            EXPECT_FALSE(SameSamples(*step, *bank->Footstep(v - 1))) << v;
        }
    }
    // An index past the four variants wraps round: 5 % 4 = 1.
    EXPECT_EQ(bank->Footstep(5), bank->Footstep(1));
    EXPECT_EQ(bank->Find("CarEngine"), bank->CarEngine());
    // The clip is named "Kaching", so the lookup is case-sensitive and an unknown name gives null.
    EXPECT_EQ(bank->Find("kaching"), nullptr);
}

TEST_F(SoundBankTest, EveryRunMakesTheSameSounds) {
    const SoundBank again;
    const auto first = bank->All();
    const auto second = again.All();
    ASSERT_EQ(first.size(), second.size());
    // Pairs the clips by position, so both banks must list them in the same order as well as
    // generate equal samples. A random seed taken from the clock would fail here.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(SameSamples(*first[i], *second[i])) << first[i]->Name();
    }
}

}  // namespace
}  // namespace game
