// Small steps every template takes: a named child at a local pose, a renderer on it.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

// A child of parent at a local position and Euler rotation [m, degrees].
engine::SceneObject& AddChild(engine::SceneObject& parent, std::string name,
                              const glm::vec3& localPosition = glm::vec3(0.0f),
                              const glm::vec3& localAngles = glm::vec3(0.0f));
engine::MeshRenderer& AddRenderer(engine::SceneObject& object, engine::MeshPtr mesh,
                                  engine::MaterialPtr material);

}  // namespace game
