/*
 * Checks that each new game starts from known time, folders, log capture and random state, even
 * after an earlier game in the same process.
 */
#include "tests/support/headless_game.h"

#include <gtest/gtest.h>

#include "engine/platform/folders.h"
#include "engine/platform/random.h"
#include "engine/platform/time.h"

namespace testing_support {
namespace {

TEST(HeadlessGameTest, StepsAdvancesAndKeepsFilesInItsOwnFolders) {
    HeadlessGame game;
    game.Step(10);
    EXPECT_EQ(engine::Time::FrameCount(), 10);
    game.Advance(2.0f);
    // Ten default frames of 0.02 s make 0.2 s, and Advance adds 2 s.
    EXPECT_NEAR(engine::Time::GameTime(), 2.2, 1e-4);
    EXPECT_EQ(engine::Folders::DataFolder(), game.DataFolder());
    engine::Log::Warning("seen");
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Warning, "seen"));
}

TEST(HeadlessGameTest, TheSameSeedRepeatsARun) {
    float first = 0.0f;
    {
        // The inner scope ends this game before the next one seeds the shared generator again.
        HeadlessGame game(99);
        first = engine::Random::Value();
    }
    HeadlessGame game(99);
    EXPECT_EQ(engine::Random::Value(), first);
}

}  // namespace
}  // namespace testing_support
