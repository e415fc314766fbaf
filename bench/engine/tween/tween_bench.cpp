// What tweens cost per frame: 10,000 of them running at once (goal: at most 1 ms).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweens.h"

namespace engine {
namespace {

constexpr int tweenCount = 10000;
constexpr float frameSeconds = 1.0f / 60.0f;

void RunFrames(benchmark::State& state, TweenManager& manager) {
    manager.Update(frameSeconds, frameSeconds);  // every tween reads its start
    for (auto _ : state)
        manager.Update(frameSeconds, frameSeconds);
    state.counters["tweens"] = manager.RunningCount();
}

// Boxes and items gliding about the store: world moves of objects at the root.
void BM_TransformMoves(benchmark::State& state) {
    Scene scene;
    TweenManager manager;
    for (int i = 0; i < tweenCount; ++i) {
        Transform& item = scene.CreateObject("item").GetTransform();
        TweenMove(item, glm::vec3(static_cast<float>(i), 1.0f, 2.0f), 2.0f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, manager);
}
BENCHMARK(BM_TransformMoves)->Unit(benchmark::kMicrosecond);

// Items on shelves: local moves and turns of children, half each.
void BM_ChildMovesAndTurns(benchmark::State& state) {
    Scene scene;
    TweenManager manager;
    Transform& shelf = scene.CreateObject("shelf").GetTransform();
    for (int i = 0; i < tweenCount; ++i) {
        Transform& item = scene.CreateObject("item", &shelf).GetTransform();
        if (i % 2 == 0) {
            TweenLocalMove(item, glm::vec3(0.1f * i, 0.0f, 0.0f), 1.5f)
                .SetLoops(-1, LoopType::Yoyo);
        } else {
            TweenLocalRotate(item, glm::vec3(0.0f, 90.0f, 0.0f), 1.5f).SetLoops(-1, LoopType::Yoyo);
        }
    }
    RunFrames(state, manager);
}
BENCHMARK(BM_ChildMovesAndTurns)->Unit(benchmark::kMicrosecond);

// Fades of widgets and volumes: floats through a getter and a setter.
void BM_FloatValues(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> alphas(tweenCount, 0.0f);
    for (float& alpha : alphas) {
        TweenFloat([&alpha] { return alpha; }, [&alpha](const float v) { alpha = v; }, 1.0f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, manager);
    benchmark::DoNotOptimize(alphas.data());
}
BENCHMARK(BM_FloatValues)->Unit(benchmark::kMicrosecond);

// Box lids: 2,500 sequences of two joined pairs, 10,000 tweens in all.
void BM_Sequences(benchmark::State& state) {
    Scene scene;
    TweenManager manager;
    for (int i = 0; i < tweenCount / 4; ++i) {
        Transform& box = scene.CreateObject("box").GetTransform();
        Transform* lids[4];
        for (Transform*& lid : lids)
            lid = &scene.CreateObject("lid", &box).GetTransform();
        Sequence sequence = Sequence::Create();
        sequence.Append(TweenRotateBy(*lids[0], {250, 0, 0}, 0.3f))
            .Join(TweenRotateBy(*lids[1], {-250, 0, 0}, 0.3f))
            .Append(TweenRotateBy(*lids[2], {0, 0, -250}, 0.3f))
            .Join(TweenRotateBy(*lids[3], {0, 0, 250}, 0.3f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, manager);
}
BENCHMARK(BM_Sequences)->Unit(benchmark::kMicrosecond);

// Starting 10,000 short tweens and running them to their end (slots are reused).
void BM_StartAndFinish(benchmark::State& state) {
    Scene scene;
    TweenManager manager;
    std::vector<Transform*> items;
    for (int i = 0; i < tweenCount; ++i)
        items.push_back(&scene.CreateObject("item").GetTransform());
    for (auto _ : state) {
        for (Transform* item : items)
            TweenLocalMove(*item, glm::vec3(1.0f), 0.0f);
        manager.Update(frameSeconds, frameSeconds);
    }
}
BENCHMARK(BM_StartAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
