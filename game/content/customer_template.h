// The customer and cashier templates: a jointed figure of one look (humanoid_figure.h)
// with its animator. A customer also carries a navigation agent set up as customers walk
// (1.5 m/s, turning at 3600 degrees per second, accelerating at 100 m/s², not steering
// around other customers; radius 0.25 m, stopping 0.1 m short, as tall as the look), the
// AnimationEvents receiver its clips raise "OnPick" to, and a WalkCycle. The hand's
// "Grip", "Cash" and "Card" are found by name under the template's root.
//
// Meshes and controller are built once per template and shared by every instance.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/template.h"

namespace game {

struct HumanoidLook;

// What the templates give a customer's agent.
inline constexpr float customerAgentSpeed = 1.5f;             // [m/s]
inline constexpr float customerAgentAngularSpeed = 3600.0f;   // [degrees/s]
inline constexpr float customerAgentAcceleration = 100.0f;    // [m/s²]
inline constexpr float customerAgentRadius = 0.25f;           // [m]
inline constexpr float customerAgentStoppingDistance = 0.1f;  // [m]

// A customer template named "Customer <look name>".
// A null shadow material leaves the figure without its contact shadow.
engine::Template MakeCustomerTemplate(const HumanoidLook& look, const engine::MaterialPtr& material,
                                      const engine::MaterialPtr& shadow = nullptr);
// The cashier figure, named "Cashier": its animator has the trigger "Take".
engine::Template MakeCashierTemplate(const HumanoidLook& look, const engine::MaterialPtr& material,
                                     const engine::MaterialPtr& shadow = nullptr);

}  // namespace game
