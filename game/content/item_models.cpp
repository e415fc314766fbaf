/*
 * Captures the mesh and material handles by value, so the template depends on neither argument
 * afterwards, and adds a renderer when there is a mesh to show.
 */
#include "game/content/item_models.h"

#include "engine/scene/scene_object.h"
#include "game/content/template_parts.h"
#include "game/core/product.h"

namespace game {

engine::Template MakeItemTemplate(const Product& product, engine::MeshPtr mesh,
                                  const TemplateMaterials& materials) {
    const engine::MaterialPtr material = materials.labels;
    return engine::Template(product.Name(), [mesh, material](engine::SceneObject& root) {
        if (mesh)
            AddRenderer(root, mesh, material);
    });
}

}  // namespace game
