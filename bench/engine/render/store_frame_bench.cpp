// The busy store as the renderer sees it: a shell, 50 pieces of furniture and 3,000 items
// of 30 kinds on their shelves, seen down the main aisle. Measures the CPU cost of
// gathering a frame (headless), of submitting it to GL, and the whole frame on the
// machine's GL (Mesa's software renderer under Xvfb), with the draw calls as counters;
// the same with 500 price tags on the shelves' rails: at the game's size (from the aisle's
// end only the nearest are big enough to draw) and five times as large (all are drawn).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/<dir>/bench/engine/render/engine_render_bench
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/window/window.h"

namespace engine {
namespace {

constexpr int itemKinds = 30;
constexpr int itemCount = 3000;
constexpr int furnitureCount = 50;
constexpr int tagsPerUnit = 10;  // two rails of five

glm::mat4 At(const glm::vec3& position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// Boxes, bottles and cans with a coloured label band, one mesh per kind.
MeshPtr ItemKind(const int kind) {
    const glm::vec4 label(0.3f + 0.023f * kind, 0.9f - 0.025f * kind, 0.2f + 0.02f * (kind % 7),
                          1.0f);
    MeshBuilder builder;
    switch (kind % 3) {
        case 0:
            builder.Append(*MakeBox({0.18f, 0.24f, 0.12f}), At({0, 0.12f, 0}), glm::vec4(0.95f));
            builder.Append(*MakeBox({0.185f, 0.08f, 0.125f}), At({0, 0.12f, 0}), label);
            break;
        case 1:
            builder.Append(*MakeCylinder(0.04f, 0.22f, 12), At({0, 0.11f, 0}), glm::vec4(0.9f));
            builder.Append(*MakeCone(0.04f, 0.06f, 12), At({0, 0.25f, 0}), glm::vec4(0.9f));
            builder.Append(*MakeCylinder(0.042f, 0.07f, 12), At({0, 0.1f, 0}), label);
            break;
        default:
            builder.Append(*MakeCylinder(0.035f, 0.12f, 12), At({0, 0.06f, 0}), label);
            break;
    }
    return builder.Build();
}

MeshPtr ShelvingUnit() {
    MeshBuilder builder;
    const glm::vec4 metal(0.92f, 0.93f, 0.95f, 1.0f);
    for (const float x : {-0.95f, 0.95f})
        builder.Append(*MakeBox({0.05f, 2.0f, 0.5f}), At({x, 1.0f, 0}), metal);
    builder.Append(*MakeBox({1.95f, 2.0f, 0.03f}), At({0, 1.0f, 0.24f}),
                   glm::vec4(0.8f, 0.8f, 0.82f, 1));
    for (int level = 0; level < 4; ++level) {
        const float y = 0.1f + 0.5f * level;
        builder.Append(*MakeBox({1.9f, 0.03f, 0.5f}), At({0, y, 0}), metal);
        builder.Append(*MakeBox({1.9f, 0.05f, 0.02f}), At({0, y, -0.25f}),
                       glm::vec4(0.9f, 0.2f, 0.2f, 1));
    }
    return builder.Build();
}

class StoreScene {
public:
    // priceTags: the em of the tags' text [m]; 0: no tags.
    explicit StoreScene(const float priceTags = 0.0f) {
        RenderSettings::Reset();
        RenderSettings::SetFog(true);
        SceneObject& eye = scene.CreateObject("Main Camera");
        eye.GetTransform().SetPosition({0.0f, 1.7f, -13.0f});
        eye.GetTransform().SetEulerAngles({8.0f, 10.0f, 0.0f});
        eye.AddComponent<Camera>();
        SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        RenderSettings::SetSun(&sun.AddComponent<Light>());
        for (int i = 0; i < 6; ++i) {
            SceneObject& lamp = scene.CreateObject("Lamp");
            lamp.GetTransform().SetPosition({0.0f, 3.5f, -10.0f + 4.0f * i});
            lamp.AddComponent<Light>(LightType::Point).SetRange(8.0f);
        }
        BuildShell();
        BuildShelves();
        if (priceTags > 0.0f)
            BuildPriceTags(priceTags);
    }

private:
    void Add(const MeshPtr& mesh, const MaterialPtr& material, const glm::vec3& position) {
        SceneObject& object = scene.CreateObject("Part");
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshRenderer>(mesh, material);
    }
    void BuildShell() {
        const auto floor = std::make_shared<Material>(glm::vec4(0.8f, 0.78f, 0.74f, 1));
        const auto wall = std::make_shared<Material>(glm::vec4(0.96f, 0.95f, 0.92f, 1));
        Add(MakeBox({20.0f, 0.1f, 30.0f}), floor, {0, -0.05f, 0});
        Add(MakeBox({20.0f, 4.0f, 0.2f}), wall, {0, 2.0f, 15.0f});
        Add(MakeBox({0.2f, 4.0f, 30.0f}), wall, {-10.0f, 2.0f, 0});
        Add(MakeBox({0.2f, 4.0f, 30.0f}), wall, {10.0f, 2.0f, 0});
        Add(MakeBox({20.0f, 0.1f, 30.0f}), wall, {0, 4.05f, 0});
    }
    // Five rows of ten units; items fill their shelves row by row.
    void BuildShelves() {
        const MeshPtr unit = ShelvingUnit();
        const auto metal = std::make_shared<Material>();
        const auto products = std::make_shared<Material>();
        std::vector<MeshPtr> kinds;
        for (int k = 0; k < itemKinds; ++k)
            kinds.push_back(ItemKind(k));
        int placed = 0;
        for (int u = 0; u < furnitureCount; ++u) {
            const glm::vec3 base(-8.0f + 4.0f * (u % 5), 0.0f, -8.0f + 2.2f * (u / 5));
            Add(unit, metal, base);
            const MeshPtr& kind = kinds[std::size_t(u % itemKinds)];
            for (int slot = 0; slot < itemCount / furnitureCount; ++slot, ++placed) {
                const glm::vec3 offset(-0.85f + 0.12f * (slot % 15), 0.12f + 0.5f * (slot / 15),
                                       -0.1f);
                Add(kind, products, base + offset);
            }
        }
    }

    // Yellow plates on the rails facing the aisle, each with its count and price.
    void BuildPriceTags(const float em) {
        const MeshPtr plate = MakeBox({0.11f, 0.035f, 0.004f});
        const auto yellow = std::make_shared<Material>(glm::vec4(1.0f, 0.84f, 0.18f, 1));
        for (int u = 0; u < furnitureCount; ++u) {
            const glm::vec3 base(-8.0f + 4.0f * (u % 5), 0.0f, -8.0f + 2.2f * (u / 5));
            for (int t = 0; t < tagsPerUnit; ++t) {
                const glm::vec3 at =
                    base + glm::vec3(-0.8f + 0.4f * (t % 5), 0.1f + 0.5f * (t / 5), -0.262f);
                Add(plate, yellow, at);
                SceneObject& label = scene.CreateObject("Label");
                label.GetTransform().SetPosition(at - glm::vec3(0.0f, 0.0f, 0.0025f));
                WorldText& text = label.AddComponent<WorldText>();
                text.SetFontSize(em);
                text.SetColor({0.1f, 0.09f, 0.08f, 1});
                text.SetText("[" + std::to_string(t + 3) + "/24] $2." + std::to_string(10 + u));
            }
        }
    }

    Scene scene;
};

void BM_GatherFrame(benchmark::State& state) {
    StoreScene store;
    FrameBuilder builder;
    RenderFrame frame;
    RenderStats stats;
    for (auto _ : state) {
        stats = builder.Build({1280, 720}, frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    state.counters["draw_calls"] = NullBackend::CountDrawCalls(frame);
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
}
BENCHMARK(BM_GatherFrame)->Unit(benchmark::kMicrosecond);

// The tags' text size [m] for a benchmark argument: 0 the game's, 1 all readable.
float TagSize(const std::int64_t argument) {
    return argument == 0 ? 0.016f : 0.08f;
}

void BM_GatherFrameWithPriceTags(benchmark::State& state) {
    StoreScene store(TagSize(state.range(0)));
    FrameBuilder builder;
    RenderFrame frame;
    RenderStats stats;
    for (auto _ : state) {
        stats = builder.Build({1280, 720}, frame);
        benchmark::DoNotOptimize(frame.textVertices.data());
    }
    state.counters["draw_calls"] = NullBackend::CountDrawCalls(frame);
    state.counters["texts"] = stats.texts;
    state.counters["glyphs"] = stats.textGlyphs;
}
BENCHMARK(BM_GatherFrameWithPriceTags)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every tag gets new text in one frame (all prices changed) and is laid out again.
void BM_RewritePriceTags(benchmark::State& state) {
    StoreScene store(TagSize(0));
    std::vector<WorldText*> tags;
    for (WorldText* text : RenderRegistry::Instance().worldTexts.Items())
        tags.push_back(text);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (WorldText* tag : tags) {
            tag->SetText("[7/24] $" + std::to_string(round % 90 + 10) + ".49");
            benchmark::DoNotOptimize(tag->Glyphs().data());
        }
    }
    state.counters["tags"] = double(tags.size());
}
BENCHMARK(BM_RewritePriceTags)->Unit(benchmark::kMicrosecond);

// One window as large as the largest picture, shown (an unmapped window may draw nothing);
// the benchmarks are skipped without a display.
Window* SharedWindow(benchmark::State& state) {
    static std::unique_ptr<Window> window = [] {
        WindowSettings settings;
        settings.width = 1920;
        settings.height = 1080;
        settings.resizable = false;
        return Window::Open(settings).window;
    }();
    if (!window)
        state.SkipWithError("no display: run under xvfb-run");
    return window.get();
}

void RunGl(benchmark::State& state, const bool waitForThePicture, const float priceTags = 0.0f) {
    Window* window = SharedWindow(state);
    if (window == nullptr)
        return;
    StoreScene store(priceTags);
    GlBackendResult gl = GlBackend::Create([] { return glm::ivec2(0); });
    if (!gl.backend) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    const glm::ivec2 size(int(state.range(0)), int(state.range(1)));
    FrameBuilder builder;
    RenderFrame frame;
    int calls = 0;
    builder.Build(size, frame);
    gl.backend->Draw(frame);  // uploads the meshes once
    glFinish();
    for (auto _ : state) {
        builder.Build(size, frame);
        calls = gl.backend->Draw(frame);
        if (waitForThePicture)
            glFinish();
    }
    glFinish();
    state.counters["draw_calls"] = calls;
    state.counters["texts"] = builder.Build(size, frame).texts;
}

// CPU time of gathering and issuing a frame (the budget: 2 ms, 300 draw calls).
void BM_SubmitFrameGl(benchmark::State& state) {
    RunGl(state, false);
}
BENCHMARK(BM_SubmitFrameGl)->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame until the picture is done, on whatever GL the machine has.
void BM_FrameTimeGl(benchmark::State& state) {
    RunGl(state, true);
}
BENCHMARK(BM_FrameTimeGl)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SubmitFrameGlWithPriceTags(benchmark::State& state) {
    RunGl(state, false, TagSize(state.range(2)));
}
BENCHMARK(BM_SubmitFrameGlWithPriceTags)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FrameTimeGlWithPriceTags(benchmark::State& state) {
    RunGl(state, true, TagSize(state.range(2)));
}
BENCHMARK(BM_FrameTimeGlWithPriceTags)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine
