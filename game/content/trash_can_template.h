// The trash can: a large bin with a solid collider, and on top its "Lid" child carrying
// the trigger ball that swallows thrown boxes. The ball reaches well above the rim, so a
// box thrown at the can meets it before it lands on the can.
#pragma once

#include <memory>

#include "engine/scene/template.h"
#include "game/content/template_hooks.h"
#include "game/content/template_materials.h"

namespace game {

inline constexpr const char* trashCanName = "Trash Can";
inline constexpr float trashCanHeight = 0.95f;    // [m]
inline constexpr float trashCanWidth = 0.7f;      // [m], also its depth
inline constexpr float trashCanLidRadius = 0.5f;  // the trigger ball [m]

engine::Template MakeTrashCanTemplate(const TemplateMaterials& materials,
                                      std::shared_ptr<const TemplateHooks> hooks);

}  // namespace game
