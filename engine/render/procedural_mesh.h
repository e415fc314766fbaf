// The procedural meshes every model is made of. Each is centred on the origin, white
// (MeshBuilder::Append tints the parts of a compound model), with outward normals.
// Round shapes stand on the Y axis. Sizes are metres.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace engine {

// A box of this size [each > 0]; flat faces, texture 0..1 on each.
MeshPtr MakeBox(const glm::vec3& size);
// A box with edges rounded to radius [clamped to half the smallest size]; segments per
// quarter of a rounded edge [1..16].
MeshPtr MakeRoundedBox(const glm::vec3& size, float radius, int segments = 3);
// A cylinder along Y [radius, height > 0; segments around: 3..128], with caps.
MeshPtr MakeCylinder(float radius, float height, int segments = 16);
// A cone along Y, its base at -height/2 and its tip at +height/2, with a base cap.
MeshPtr MakeCone(float radius, float height, int segments = 16);
// A sphere [segments around: 3..128; rings from pole to pole: 2..64].
MeshPtr MakeSphere(float radius, int segments = 16, int rings = 10);
// A capsule along Y of this total height [>= 2 * radius].
MeshPtr MakeCapsule(float radius, float height, int segments = 16, int rings = 8);
// A flat rectangle in the XZ plane facing +Y [size: x, z].
MeshPtr MakePlane(const glm::vec2& size);
// A rectangle in the XY plane facing -Z (towards a camera looking along +Z) [size: x, y].
MeshPtr MakeQuad(const glm::vec2& size = glm::vec2(1.0f));

}  // namespace engine
