/*
 * Checks generated meshes for size, centring, winding and normals, first shape by shape through a
 * parameterised suite and then for flat and combined meshes. Winding is tested by taking a cross
 * product from each triangle's index order and comparing its direction with the stored normals.
 * The last test covers index data that does not fit the vertices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_mesh.h"

namespace engine {
namespace {

// One case of the suite: a factory, called afresh in each test, and the full extents its mesh must
// have.
struct Shape {
    std::string name;
    std::function<MeshPtr()> make;
    glm::vec3 size;
};

class ProceduralMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ProceduralMeshTest, BoundsMatchTheRequestedSize) {
    const MeshPtr mesh = GetParam().make();
    const glm::vec3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    EXPECT_NEAR(glm::length(mesh->LocalBounds().center), 0.0f, 1e-4f);
}

// Back faces are culled, so a triangle wound against its normal is a hole in the model.
TEST_P(ProceduralMeshTest, EveryTriangleFacesOutwardsAlongItsNormals) {
    const MeshPtr mesh = GetParam().make();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    const auto& v = mesh->Vertices();
    const auto& index = mesh->Indices();
    int wrong = 0;
    for (std::size_t i = 0; i < index.size(); i += 3) {
        const glm::vec3 a = v[index[i]].position, b = v[index[i + 1]].position,
                        c = v[index[i + 2]].position;
        // The operands stand in the reverse of the usual order, which sets the winding convention:
        // a (0,0,0), b (1,0,0), c (0,0,1) gives (0,1,0), a face pointing up.
        const glm::vec3 face = glm::cross(c - a, b - a);
        if (glm::length(face) < 1e-9f)
            continue;  // degenerate seams at poles
        const glm::vec3 normal =
            v[index[i]].normal + v[index[i + 1]].normal + v[index[i + 2]].normal;
        const glm::vec3 centre = (a + b + c) / 3.0f;
        // Just the signs matter, so neither the face vector nor the summed normals are normalised.
        // The second test needs a convex shape around the origin, where the way from the origin to
        // a triangle's centre leads outwards; a hollow or shifted shape would fail it.
        if (glm::dot(face, normal) <= 0.0f || glm::dot(face, centre) <= 0.0f)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    for (const Vertex& vertex : v)
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
}

// Round shapes take a radius, so their expected width is twice the first argument: the cylinder of
// 0.5 and 2.0 measures 1 by 2 by 1. The capsule's 2.0 is its whole height, caps included. The
// names become part of the test names and so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    ::testing::Values(Shape{"Box",
                            [] {
                                return MakeBox({1.0f, 2.0f, 3.0f});
                            },
                            {1, 2, 3}},
                      Shape{"RoundedBox",
                            [] {
                                return MakeRoundedBox({0.4f, 0.3f, 0.5f}, 0.05f, 3);
                            },
                            {0.4f, 0.3f, 0.5f}},
                      Shape{"FullyRoundedBox",
                            [] {
                                // The rounding of 2.0 is larger than the box itself, and the size
                                // must still come out as 1.
                                return MakeRoundedBox({1, 1, 1}, 2.0f, 4);
                            },
                            {1, 1, 1}},
                      Shape{"Cylinder", [] { return MakeCylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
                      Shape{"Cone", [] { return MakeCone(0.25f, 1.0f, 12); }, {0.5f, 1, 0.5f}},
                      Shape{"Sphere", [] { return MakeSphere(1.0f, 16, 10); }, {2, 2, 2}},
                      Shape{"Capsule", [] { return MakeCapsule(0.5f, 2.0f, 16, 8); }, {1, 2, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(FlatMeshTest, PlaneFacesUpAndQuadFacesTheDefaultCamera) {
    const MeshPtr plane = MakePlane({4.0f, 2.0f});
    const MeshPtr quad = MakeQuad({1.0f, 0.5f});
    EXPECT_EQ(plane->LocalBounds().Size(), glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(quad->LocalBounds().Size(), glm::vec3(1.0f, 0.5f, 0.0f));
    const auto faceOf = [](const Mesh& mesh) {
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices();
        // Same operand order as in the suite above, so a positive y means the plane is seen from
        // above, and a negative z that the quad is seen by a camera looking along +Z.
        return glm::normalize(
            glm::cross(v[i[2]].position - v[i[0]].position, v[i[1]].position - v[i[0]].position));
    };
    EXPECT_NEAR(faceOf(*plane).y, 1.0f, 1e-6f);
    EXPECT_NEAR(faceOf(*quad).z, -1.0f, 1e-6f);
}

TEST(CompoundMeshTest, PartsKeepTheirPoseColourAndWindingInOneMesh) {
    MeshBuilder builder;
    builder.Append(*MakeCylinder(0.1f, 0.4f), glm::translate(glm::mat4(1.0f), {0.0f, 0.2f, 0.0f}),
                   {1, 0, 0, 1});
    // A mirrored part must still face outwards.
    builder.Append(*MakeBox({0.2f, 0.1f, 0.2f}),
                   glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.45f, 0.0f}), {-1, 1, 1}),
                   {0, 0, 1, 1});
    const MeshPtr bottle = builder.Build();

    const Bounds bounds = bottle->LocalBounds();
    // The cylinder spans y 0 to 0.4 and the box 0.4 to 0.5, so together they reach from 0 to 0.5.
    EXPECT_NEAR(bounds.Min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.Max().y, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 0.2f, 1e-5f);
    EXPECT_EQ(bottle->Vertices().front().color, glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(bottle->Vertices().back().color, glm::u8vec4(0, 0, 255, 255));

    const auto& v = bottle->Vertices();
    const auto& index = bottle->Indices();
    // The box was appended last and has 12 triangles, so its indices are the final 36. Mirroring x
    // turns the winding round; unless the builder swaps it back, these products come out negative.
    for (std::size_t i = index.size() - 36; i < index.size(); i += 3) {
        const glm::vec3 face = glm::cross(v[index[i + 2]].position - v[index[i]].position,
                                          v[index[i + 1]].position - v[index[i]].position);
        EXPECT_GT(glm::dot(face, v[index[i]].normal), 0.0f);
    }
}

TEST(MeshTest, TrianglesThatPointPastTheVerticesAreDropped) {
    // Index 7 has no vertex, and the whole triangle must go with it so that the list stays a
    // multiple of three.
    const Mesh mesh({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace engine
