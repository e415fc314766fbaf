// Drawing the label atlas: every product's label in the game's font, as start-up does it.
// The font is loaded before timing (the game has it loaded for its interface).
//
//   build/<dir>/bench/game/content/game_content_bench --benchmark_filter=Label
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/text/font_locator.h"
#include "game/content/label_atlas.h"
#include "game/content/template_library.h"
#include "game/core/product.h"

namespace game {
namespace {

std::vector<LabelDesign> CatalogDesigns() {
    std::vector<LabelDesign> designs;
    for (const auto& product : TemplateCatalog::Load().products) {
        LabelDesign design{product->Name()};
        if (product->Model()) {
            design.band = product->Model()->labelColor;
            design.brand = product->Model()->capColor;
        }
        designs.push_back(design);
    }
    return designs;
}

void BM_DrawTheLabelAtlasOfEveryProduct(benchmark::State& state) {
    const std::vector<LabelDesign> designs = CatalogDesigns();
    const std::shared_ptr<engine::Font> font = engine::GameFont(engine::FontWeight::Bold);
    for (auto _ : state) {
        LabelAtlas atlas = LabelAtlas::Draw(designs, font.get());
        benchmark::DoNotOptimize(atlas.Pixels().pixels.data());
    }
    state.counters["products"] = double(designs.size());
}
BENCHMARK(BM_DrawTheLabelAtlasOfEveryProduct)->Unit(benchmark::kMillisecond);

// As the first start-up draws it: no glyph rasterised yet (a fresh font each time, loaded
// outside the timing).
void BM_DrawTheLabelAtlasWithAFreshFont(benchmark::State& state) {
    const std::vector<LabelDesign> designs = CatalogDesigns();
    for (auto _ : state) {
        state.PauseTiming();
        engine::FontLoadResult loaded = engine::LoadDejaVuSans(engine::FontWeight::Bold);
        state.ResumeTiming();
        LabelAtlas atlas = LabelAtlas::Draw(designs, loaded.font.get());
        benchmark::DoNotOptimize(atlas.Pixels().pixels.data());
    }
}
BENCHMARK(BM_DrawTheLabelAtlasWithAFreshFont)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
