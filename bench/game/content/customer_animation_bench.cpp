// What animating the store's customers costs per frame: 40 jointed figures walking,
// reaching for items and paying, with crossfades between those going on all the time
// (goal: at most 0.3 ms).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/customer_template.h"
#include "game/content/humanoid_clips.h"
#include "game/content/humanoid_look.h"
#include "game/content/template_materials.h"

namespace game {
namespace {

namespace names = customer_animation;
constexpr int customerCount = 40;
constexpr float frameSeconds = 1.0f / 60.0f;

// Every few frames one customer changes what it does, so some crossfade in every frame.
void Nudge(engine::Animator& animator, const int turn) {
    switch (turn % 5) {
        case 0:
            animator.SetBool(names::isMoving, true);
            break;
        case 1:
            animator.SetBool(names::isMoving, false);
            break;
        case 2:
            animator.SetTrigger(names::pickLow);
            break;
        case 3:
            animator.SetTrigger(names::pickHigh);
            break;
        default:
            animator.SetBool(names::isPaying, !animator.GetBool(names::isPaying));
            break;
    }
}

// withPoses: also bring every part's world matrix up to date, as drawing then does.
void RunCustomers(benchmark::State& state, const bool withPoses) {
    engine::Scene scene;
    engine::AnimationSystem system;
    const TemplateMaterials materials = TemplateMaterials::Make();
    std::vector<engine::Template> templates;
    for (const HumanoidLook& look : CustomerLooks())
        templates.push_back(MakeCustomerTemplate(look, materials.opaque, materials.contactShadow));
    std::vector<engine::Animator*> animators;
    std::vector<engine::Transform*> parts;
    for (int i = 0; i < customerCount; ++i) {
        engine::SceneObject& customer =
            scene.Instantiate(templates[i % templates.size()], {float(i % 8), 0.0f, float(i / 8)});
        animators.push_back(customer.GetComponent<engine::Animator>());
        for (engine::MeshRenderer* part : customer.GetComponentsInChildren<engine::MeshRenderer>())
            parts.push_back(&part->GetTransform());
        // Half walk, the others stand, reach or pay.
        Nudge(*animators.back(), i % 2 == 0 ? 0 : i);
    }
    for (int warm = 0; warm < 30; ++warm)
        system.Update(frameSeconds);

    int frame = 0;
    for (auto _ : state) {
        if (frame % 3 == 0)
            Nudge(*animators[(frame / 3) % customerCount], frame / 3);
        system.Update(frameSeconds);
        if (withPoses) {
            for (const engine::Transform* part : parts)
                benchmark::DoNotOptimize(part->LocalToWorldMatrix());
        }
        ++frame;
    }
    state.counters["customers"] = system.AnimatorCount();
    state.counters["parts"] = static_cast<double>(parts.size());
}

void BM_FortyCustomersAnimate(benchmark::State& state) {
    RunCustomers(state, false);
}
BENCHMARK(BM_FortyCustomersAnimate)->Unit(benchmark::kMicrosecond);

void BM_FortyCustomersAnimateAndPose(benchmark::State& state) {
    RunCustomers(state, true);
}
BENCHMARK(BM_FortyCustomersAnimateAndPose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
