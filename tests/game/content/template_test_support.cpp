#include "tests/game/content/template_test_support.h"

#include <glm/common.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace game::testing {
namespace {

void CollectNames(const engine::SceneObject& object, std::vector<std::string>& names) {
    for (const engine::Transform* child : object.GetTransform().Children()) {
        names.push_back(child->GetSceneObject().Name());
        CollectNames(child->GetSceneObject(), names);
    }
}

}  // namespace

TemplateLibrary& DesignerLibrary() {
    static TemplateLibrary library(TemplateCatalog::Load());
    return library;
}

engine::Bounds RenderedBounds(const engine::SceneObject& root) {
    bool any = false;
    engine::Bounds total;
    for (const engine::MeshRenderer* renderer :
         root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds bounds = renderer->WorldBounds();
        if (!any)
            total = bounds;
        else
            total.Encapsulate(bounds);
        any = true;
    }
    return total;
}

engine::Bounds OwnRenderedBounds(const engine::SceneObject& object) {
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->WorldBounds() : engine::Bounds{};
}

std::vector<std::string> ChildNames(const engine::SceneObject& root) {
    std::vector<std::string> names;
    CollectNames(root, names);
    return names;
}

bool SameBox(const engine::Bounds& a, const glm::vec3& min, const glm::vec3& max,
             const float tolerance) {
    const glm::vec3 lowGap = glm::abs(a.Min() - min);
    const glm::vec3 highGap = glm::abs(a.Max() - max);
    return glm::all(glm::lessThanEqual(lowGap, glm::vec3(tolerance))) &&
           glm::all(glm::lessThanEqual(highGap, glm::vec3(tolerance)));
}

}  // namespace game::testing
