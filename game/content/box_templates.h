// Box templates: the delivery box of each "Boxes" record — an open cardboard shell with a
// box collider and a rigid body, and four hinged lids as children named "Lid Front",
// "Lid Back", "Lid Left" and "Lid Right", closed. The template carries the record's name,
// which is what saves find it by. Its origin is the bottom centre of its volume, where
// the item grid starts; it lies on the interactable layer.
#pragma once

#include <memory>

#include "engine/scene/template.h"
#include "game/content/template_hooks.h"
#include "game/content/template_layers.h"
#include "game/content/template_materials.h"

namespace game {

struct BoxTemplate;

// The lids' names in the template, in the order front, back, left, right.
inline constexpr const char* boxLidNames[4] = {"Lid Front", "Lid Back", "Lid Left", "Lid Right"};
// The stickers showing the product held, on the four side faces (+z, -z, +x, -x); hidden
// while the box holds no product, their mesh set by the box to its product's label.
inline constexpr const char* boxLabelNames[4] = {"Label Front", "Label Back", "Label Left",
                                                 "Label Right"};
// Every box weighs the same, so that every throw flies alike [kg].
inline constexpr float boxMass = 1.0f;

engine::Template MakeBoxTemplate(std::shared_ptr<const BoxTemplate> record,
                                 const TemplateMaterials& materials, const TemplateLayers& layers,
                                 std::shared_ptr<const TemplateHooks> hooks);

}  // namespace game
