// Making every product's and piece of furniture's icon: the headless stand-ins, and the
// pictures the renderer draws at start-up on the machine's GL (Mesa's software renderer
// under Xvfb).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/<dir>/bench/game/content/game_content_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/gl_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/window/window.h"
#include "game/content/product_icons.h"
#include "game/content/template_library.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"

namespace game {
namespace {

// Times two ways of getting an icon for each catalog entry, both fed from one template library
// that is loaded on first use and kept until the program ends. The first builds the headless icon
// set and looks up each product and piece of furniture in it. The second needs a hidden window, a
// GL backend and a renderer, in that order, and skips with an error when the window or the backend
// can't be had. Both report how many icons one pass made.
const TemplateLibrary& IconLibrary() {
    static const TemplateLibrary library(TemplateCatalog::Load());
    return library;
}

void BM_SketchAllIcons(benchmark::State& state) {
    std::size_t count = 0;
    for (auto _ : state) {
        const ProductIcons icons(IconLibrary());
        // Reset in each pass, so the counter reports one set of icons and not a running total.
        // Each lookup below adds 1, or 0 when it gives null.
        count = 0;
        for (const auto& product : IconLibrary().Catalog().products)
            count += icons.Icon(product->ProductID()) != nullptr;
        for (const auto& record : IconLibrary().Catalog().furniture)
            count += icons.FurnitureIcon(record->FurnitureID()) != nullptr;
    }
    state.counters["icons"] = double(count);
}
BENCHMARK(BM_SketchAllIcons)->Unit(benchmark::kMillisecond);

void BM_DrawAllIconsGl(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.hidden = true;
    // Declared before the backend and the renderer, so it is destroyed after them and they can
    // still release their GL objects.
    engine::WindowOpenResult opened = engine::Window::Open(settings);
    if (!opened.window) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::GlBackendResult gl = engine::GlBackend::Create([] { return glm::ivec2(320, 180); });
    if (!gl.backend) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    engine::Renderer renderer(loop, std::move(gl.backend));
    std::size_t count = 0;
    for (auto _ : state) {
        count = ProductIcons::Draw(IconLibrary(), renderer, scene).Count();
        // Without this frame the objects of each pass would pile up in the scene. The step of 0
        // seconds lets no game time pass.
        loop.RunFrame(0.0f);  // the studio's objects go
    }
    state.counters["icons"] = double(count);
}
// Wall-clock time, because a software renderer may work on other threads, which this thread's CPU
// time leaves out.
BENCHMARK(BM_DrawAllIconsGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace game
