/*
 * Helpers shared by the content tests: they supply the designer's template library, measure and
 * list built objects, and fill containers with items. The library is loaded once and handed out by
 * reference, so whatever a test changes in it is seen by later tests in the same process. The
 * measuring helpers only read the objects, while filling adds new items to the scene under the
 * given container.
 */
#include "tests/game/content/template_test_support.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/core/product.h"

namespace game::testing {
namespace {

// Walks depth first, each child's name coming before those of its descendants. The starting object
// itself is left out.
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
    // Tracks whether a box has been taken yet, so the first one replaces the default bounds
    // instead of being merged with them.
    bool any = false;
    engine::Bounds total;
    for (const engine::MeshRenderer* renderer :
         root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A mark on the floor (its contact shadow) is no part of the object's shape.
        if (renderer->SharedMaterial() && renderer->SharedMaterial()->IsGroundDecal())
            continue;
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

void FillContainer(engine::Scene& scene, engine::SceneObject& container, const glm::vec3& room,
                   const TemplateLibrary& library, const std::int32_t productId, const int count) {
    const engine::Template* model = library.ItemModel(productId);
    const Product* product = nullptr;
    for (const auto& candidate : library.Catalog().products) {
        if (candidate->ProductID() == productId)
            product = candidate.get();
    }
    // An unknown product leaves the container empty without any error.
    if (!model || !product)
        return;
    const FitCount fit = product->FitOnContainer(room);
    const glm::vec3 size = product->Size();
    // The max avoids dividing by zero when nothing fits. Four items across a 1 m room get 0.25 m
    // each, with centres at -0.375, -0.125, 0.125 and 0.375.
    const float w = room.x / float(std::max(fit.x, 1));
    const float d = room.z / float(std::max(fit.z, 1));
    int placed = 0;
    // Slots fill along the depth first, then upwards, then across. A count beyond the capacity
    // simply stops at the last slot.
    for (int i = 0; i < fit.x && placed < count; ++i) {
        for (int j = 0; j < fit.y && placed < count; ++j) {
            for (int k = 0; k < fit.z && placed < count; ++k, ++placed) {
                const glm::vec3 slot(w * 0.5f + w * float(i) - room.x * 0.5f, size.y * float(j),
                                     d * 0.5f + d * float(k) - room.z * 0.5f);
                engine::SceneObject& item = scene.Instantiate(*model);
                item.GetTransform().SetParent(&container.GetTransform(), false);
                item.GetTransform().SetLocalPosition(slot);
            }
        }
    }
}

bool SameBox(const engine::Bounds& a, const glm::vec3& min, const glm::vec3& max,
             const float tolerance) {
    const glm::vec3 lowGap = glm::abs(a.Min() - min);
    const glm::vec3 highGap = glm::abs(a.Max() - max);
    return glm::all(glm::lessThanEqual(lowGap, glm::vec3(tolerance))) &&
           glm::all(glm::lessThanEqual(highGap, glm::vec3(tolerance)));
}

}  // namespace game::testing
