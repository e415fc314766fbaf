// The data manager's share of start-up: reading the shipped catalog and configuration and
// creating a new game, all of which happens before the store scene's first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/catalog_loader.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"

namespace {

void CatalogLoad(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        const game::BoxTemplateMap boxes = game::CatalogLoader::LoadBoxTemplates();
        const game::ProductList products = game::CatalogLoader::LoadProducts(boxes);
        benchmark::DoNotOptimize(game::CatalogLoader::LoadLicenses(products));
        benchmark::DoNotOptimize(game::CatalogLoader::LoadFurniture());
    }
}
BENCHMARK(CatalogLoad)->Unit(benchmark::kMillisecond);

void NewGameStart(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() /
        ("quorvane-bench-" + std::to_string(std::random_device()()));
    engine::Folders::SetDataFolder(empty);  // no save there: every start is a new game
    for (auto _ : state) {
        game::GameConfig::ResetInstance();
        engine::Scene scene;
        benchmark::DoNotOptimize(
            &scene.CreateObject("DataManager").AddComponent<game::DataManager>());
    }
    engine::Folders::SetDataFolder({});
}
BENCHMARK(NewGameStart)->Unit(benchmark::kMillisecond);

}  // namespace
