// TemplateMaterials: the few shared materials every template draws with. Colours live in
// the meshes' vertices, so that all items, boxes and furniture of one kind share one
// material and the renderer batches them into a handful of instanced draws.
#pragma once

#include "engine/render/material.h"

namespace game {

struct TemplateMaterials {
    engine::MaterialPtr opaque;    // white, lit: shows the vertex colours as they are
    engine::MaterialPtr outdoors;  // as opaque, and lit by the sun: the street, the shop's outside
    engine::MaterialPtr labels;    // as opaque, printed with the label atlas: every product's items
    engine::MaterialPtr glass;     // clear, slightly blue: windows, fridge doors
    engine::MaterialPtr frostGlass;  // frosted blue: freezer lids
    engine::MaterialPtr coolGlow;    // the cool light inside fridges and freezers, always on
    engine::MaterialPtr lampGlow;    // the shop's lamp panels, which burn day and night
    engine::MaterialPtr
        signGlow;                // signs and street lamps: lit at night ("_EMISSION"), plain by day
    engine::MaterialPtr moving;  // shown on a piece of furniture while it is carried
    engine::MaterialPtr screen;  // the monitors of the counter and the order computer
    engine::MaterialPtr contactShadow;  // the soft patch under people, boxes and furniture
    engine::MaterialPtr ceiling;        // lit a little by itself, as the lamps light it from below

    // A fresh set (materials are shared by reference: one set per template library).
    static TemplateMaterials Make();
};

}  // namespace game
