/*
 * Sets up process-wide engine state for one test, runs its frames and puts the state back. The
 * constructor points the engine's folders into a new temporary directory before it loads the
 * settings, so they are not read from the user's own folder. Log, Time, Random and Folders are
 * shared by the process, so two games alive at once would disturb each other.
 */
#include "tests/support/headless_game.h"

#include <random>
#include <string>

#include "engine/platform/folders.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"

namespace testing_support {
namespace {

std::filesystem::path FreshFolder() {
    std::random_device random;
    auto path =
        std::filesystem::temp_directory_path() / ("quorvane-game-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

HeadlessGame::HeadlessGame(const std::uint32_t seed)
    : root(FreshFolder()), dataFolder(root / "data"), configFolder(root / "config") {
    engine::Log::SetEcho(false);
    engine::Time::Reset();
    engine::Random::Seed(seed);
    engine::Folders::SetDataFolder(dataFolder);
    engine::Folders::SetConfigFolder(configFolder);
    engine::Folders::SetCacheFolder(root / "cache");
    engine::Settings::Load();
}

HeadlessGame::~HeadlessGame() {
    // Goes first, so that anything written while the scene is cleared still lands in the test's
    // folders.
    scene.Clear();
    engine::Folders::SetDataFolder({});
    engine::Folders::SetConfigFolder({});
    engine::Folders::SetCacheFolder({});
    engine::Log::SetEcho(true);
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the program inside
    // a destructor.
    std::filesystem::remove_all(root, ec);
}

void HeadlessGame::Step(const int frames, const float frameSeconds) {
    for (int i = 0; i < frames; ++i)
        loop.RunFrame(frameSeconds);
}

void HeadlessGame::Advance(const float gameSeconds, const float frameSeconds) {
    // The small slack absorbs rounding in the summed time, so 2 s in steps of 0.02 s takes 100
    // frames, not 101.
    const double until = engine::Time::GameTime() + gameSeconds - 1e-6;
    // Bounded, so that a test with time stopped (scale 0) cannot hang.
    for (int guard = 0; engine::Time::GameTime() < until && guard < 10'000'000; ++guard) {
        loop.RunFrame(frameSeconds);
    }
}

bool HeadlessGame::StepUntil(const std::function<bool()>& condition, const int maxFrames,
                             const float frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        loop.RunFrame(frameSeconds);
    }
    // Checks once more, since the last frame may have met the condition.
    return condition();
}

}  // namespace testing_support
