// CarModels: the street's cars as low-poly meshes — saloons, hatchbacks, vans and small
// lorries, each in a few colours. A model faces +z (its front at the largest z), stands
// on y = 0 and is centred on x; its wheels are separate meshes, each turning about the
// x axis through its own origin, so that a car can spin them.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace game {

struct CarModel {
    enum class Kind { Saloon, Hatchback, Van, Lorry };

    std::string name;  // "Saloon Red", ...
    Kind kind = Kind::Saloon;
    engine::MeshPtr body;
    engine::MeshPtr wheel;                  // its radius is its half height [m]
    std::vector<glm::vec3> wheelPositions;  // axle centres in the model's frame [m]
    float speed = 10.0f;                    // how fast it drives [m/s]
    float width = 0.0f;                     // [m], x
    float length = 0.0f;                    // [m], z
};

// Every model, each kind in several colours; built once and shared.
const std::vector<CarModel>& CarModels();

}  // namespace game
