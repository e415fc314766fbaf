// A screen of 200 listings (each a panel with an icon, two texts and a button): laying it
// out and building its draw list, hit testing the pointer over it, and drawing it with GL
// when a display is there. The budget is 2 ms of CPU a frame for layout and the draw list.
#include <memory>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"

namespace engine {
namespace {

// Three benchmarks share one fixture, which builds the listings as a grid or inside a scroll list,
// as the benchmark's argument (0 or 1) says. Each creates its scene and builds a draw list once
// before the timed loop. The loops then rebuild that list, cast the pointer at the screen, or draw
// the finished list with GL and wait for it. Neither the list builder nor the raycast is handed
// the scene, so the fixture has to stay alive for as long as they run.
constexpr int listingCount = 200;

// Adds exactly one direct child to parent and hangs the icon, texts and button under it. The
// fixture depends on that: it finds listing i again as child i. The panel's own place and size are
// left to the caller.
void AddListing(Transform& parent, const int index, const UiSprite& icon) {
    UiImage& panel = CreatePanel(parent, "Listing", UiStyle::panelRaised);
    panel.SetCornerRadius(UiStyle::controlRadius);
    Transform& at = panel.GetTransform();
    UiImage& picture = CreateImage(at, "Icon", UiStyle::white);
    picture.SetSprite(icon);
    // The offset of 12 and the width of 64 end the icon at 76, which leaves 12 before the texts'
    // offset of 88.
    RectTransform::Of(picture.GetSceneObject()).Place({0.0f, 0.5f}, {64.0f, 64.0f}, {12.0f, 0.0f});
    Text& name = CreateText(at, "Name", "Süt " + std::to_string(index), UiStyle::captionSize);
    RectTransform::Of(name.GetSceneObject()).Place({0.0f, 1.0f}, {200.0f, 32.0f}, {88.0f, -8.0f});
    Text& price =
        CreateText(at, "Price", "Fiyat: <color=#00a4ff>$2.40</color>", UiStyle::captionSize);
    RectTransform::Of(price.GetSceneObject()).Place({0.0f, 0.0f}, {200.0f, 32.0f}, {88.0f, 8.0f});
    Button& button = CreateButton(at, "Add", "Sepete Ekle");
    RectTransform::Of(button.GetSceneObject()).Place({1.0f, 0.5f}, {150.0f, 48.0f}, {-12.0f, 0.0f});
}

// The screen: every listing on it (a 10 x 20 grid), or all in one scroll list.
struct ListingsScreen {
    explicit ListingsScreen(const bool inScrollList) {
        Screen::SetSize(1920, 1080);
        // One texture and one sprite serve all 200 icons, so the icons bring no texture changes of
        // their own.
        const auto texture = std::make_shared<const Texture>(Image(64, 64));
        const UiSprite icon{texture, {0.0f, 0.0f}, {1.0f, 1.0f}};
        Canvas& canvas = CreateCanvas(scene, "Canvas");
        if (inScrollList) {
            ScrollList& list = CreateScrollList(canvas.GetTransform(), "List");
            RectTransform::Of(list.GetSceneObject()).Stretch(100, 60, 100, 60);
            for (int i = 0; i < listingCount; ++i) {
                AddListing(list.Content()->GetTransform(), i, icon);
                // The row has to be added before child i can be fetched. At 96 units each, 200
                // rows come to 19,200 units, far more than the screen shows at once.
                RectTransform::Of(list.Content()->GetTransform().GetChild(i).GetSceneObject())
                    .SetSizeDelta({0.0f, 96.0f});
            }
            return;
        }
        for (int i = 0; i < listingCount; ++i) {
            AddListing(canvas.GetTransform(), i, icon);
            RectTransform& rect =
                RectTransform::Of(canvas.GetTransform().GetChild(i).GetSceneObject());
            // Ten to a row, counted down from the top, hence the negative y. Listing 57 is column
            // 7 of row 5: x = 4 + 192 * 7 = 1348, y = -4 - 54 * 5 = -274.
            rect.Place({0.0f, 1.0f}, {188.0f, 52.0f},
                       {4.0f + 192.0f * static_cast<float>(i % 10),
                        -4.0f - 54.0f * static_cast<float>(i / 10)});
            // The scale reaches the panel's children too, so the 64-unit icon comes out about 27
            // wide, while the grid's spacing stays 192 by 54.
            rect.GetTransform().SetLocalScale({0.42f, 0.42f, 1.0f});
        }
    }

    Scene scene;
};

void BM_LayoutAndDrawList(benchmark::State& state) {
    ListingsScreen screen(state.range(0) != 0);
    UiDrawList list;
    BuildUiDrawList(list);  // the texts' first layout and glyphs
    for (auto _ : state) {
        BuildUiDrawList(list);
        benchmark::DoNotOptimize(list.Quads().data());
    }
    // Read once after the loop, so the counters describe a single build and not a sum over
    // iterations.
    state.counters["quads"] = static_cast<double>(list.Quads().size());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_LayoutAndDrawList)
    ->ArgName("scrollList")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_PointerHitTest(benchmark::State& state) {
    ListingsScreen screen(state.range(0) != 0);
    UiDrawList list;
    // Nothing reads this list. It is built for the layout that comes with it, which keeps that
    // work out of the timed loop.
    BuildUiDrawList(list);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RaycastUi({960.0f, 540.0f}));
    }
}
BENCHMARK(BM_PointerHitTest)->ArgName("scrollList")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// GL: needs a display; reports an error and draws nothing without one.
void BM_GlDraw(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    {
        // The enclosing block destroys the renderer and the screen before the context is deleted
        // below, because GL objects can only be released while their context exists. An empty
        // result stands for a missing context, so both failures take the same branch.
        UiRendererCreateResult renderer = context ? UiRenderer::Create() : UiRendererCreateResult{};
        if (!renderer) {
            state.SkipWithError("no GL context");
        } else {
            ListingsScreen screen(state.range(0) != 0);
            UiDrawList list;
            BuildUiDrawList(list);
            // One draw before timing, to keep first-use work out of the figures.
            renderer.renderer->Draw(list, {1920, 1080});
            for (auto _ : state) {
                renderer.renderer->Draw(list, {1920, 1080});
                // GL may only queue the commands; waiting for them makes the iteration include the
                // rendering itself.
                glFinish();
            }
            state.counters["drawCalls"] = renderer.renderer->LastDrawCalls();
        }
    }
    // Reached on success and on a failed window or context alike, hence the two checks.
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_GlDraw)->ArgName("scrollList")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
