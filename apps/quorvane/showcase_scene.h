// The showcase: a small shop seen from the pavement — shelving with boxes, bottles, cans,
// jars, bags and tubs, a cool-glowing fridge, glass front and a sign that lights up after
// dusk — under a sun that runs through a day every 40 seconds, with fog. It stands in for
// the real store until that arrives and shows what the renderer does.
//
// Walk with WASD or the arrows, look with the mouse (Escape frees the pointer), or drag a
// finger in the mobile control mode.
#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds the showcase into the scene; mobile picks the touch look instead of the mouse.
void BuildShowcaseScene(engine::Scene& scene, bool mobile);

}  // namespace game
