/*
 * Builds the street's vehicles from plain and rounded blocks, with sizes in metres and the front
 * at +z. One function per kind puts bodywork, glass, lamps and bumpers into a single mesh and adds
 * a separate wheel mesh with its axle positions. Build runs these functions once for each paint,
 * and CarModels keeps the result for the rest of the program. The numbers within a kind depend on
 * each other: width and length place the lamps, and the wheel radius sets the axle height.
 */
#include "game/content/car_models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "game/content/mesh_parts.h"

namespace game {
namespace {

using Kind = CarModel::Kind;

const glm::vec4 glass{0.16f, 0.22f, 0.30f, 1.0f};
const glm::vec4 tyre{0.09f, 0.09f, 0.10f, 1.0f};
const glm::vec4 hub{0.72f, 0.74f, 0.77f, 1.0f};
const glm::vec4 trim{0.14f, 0.14f, 0.15f, 1.0f};
const glm::vec4 headlight{1.0f, 0.96f, 0.78f, 1.0f};
const glm::vec4 taillight{0.85f, 0.08f, 0.06f, 1.0f};
const glm::vec4 cargo{0.86f, 0.87f, 0.88f, 1.0f};

// The name is appended to the kind's to form the model's name, so it should differ between the
// paints of one kind.
struct Paint {
    const char* name;
    glm::vec4 color;
};

// A tyre with its hub, turned to roll about x.
engine::MeshPtr Wheel(const float radius, const float width) {
    // The frustums stand along y, so the wheel is first built upright, centred on the origin, and
    // then copied through a quarter turn about z that lays its axis along x.
    engine::MeshBuilder upright;
    AddFrustum(upright,
               {{0.0f, -width * 0.5f, 0.0f}, width, {radius, radius}, {radius, radius}, 16}, tyre);
    // The hub runs through the tyre and shows 1 cm on both faces, so one mesh serves either side
    // of the car. For Wheel(0.34, 0.24) it has a radius of 0.187 and is 0.26 long.
    const float hubRadius = radius * 0.55f;
    AddFrustum(upright,
               {{0.0f, -width * 0.5f - 0.01f, 0.0f},
                width + 0.02f,
                {hubRadius, hubRadius},
                {hubRadius, hubRadius},
                8},
               hub);
    engine::MeshBuilder turned;
    turned.Append(*upright.Build(),
                  glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    return turned.Build();
}

// Lamps at both ends, a bumper under each, at a body of this width and length.
void AddLamps(engine::MeshBuilder& body, const float width, const float length, const float lampY) {
    const float halfW = width * 0.5f;
    const float halfL = length * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // Lamp centres sit 0.28 in from the side. At a width of 1.8 that is x = 0.62, and the
        // headlight covers 0.44 to 0.80.
        const float x = side * (halfW - 0.28f);
        // Lamps straddle the plane of the body's end by 2 cm either way, so length must match
        // where the body blocks really end.
        AddBlock(body, {x - 0.18f, lampY, halfL - 0.02f}, {x + 0.18f, lampY + 0.12f, halfL + 0.02f},
                 headlight);
        AddBlock(body, {x - 0.16f, lampY, -halfL - 0.02f},
                 {x + 0.16f, lampY + 0.12f, -halfL + 0.02f}, taillight);
    }
    // The bumpers stand 6 cm out at both ends, so a model is 12 cm longer than its length field
    // says: 4.52 for the saloon's 4.4.
    AddBlock(body, {-halfW, 0.22f, halfL - 0.05f}, {halfW, 0.36f, halfL + 0.06f}, trim);
    AddBlock(body, {-halfW, 0.22f, -halfL - 0.06f}, {halfW, 0.36f, -halfL + 0.05f}, trim);
}

CarModel Saloon(const Paint& paint) {
    constexpr float width = 1.8f, length = 4.4f;
    engine::MeshBuilder body;
    AddRoundedBlock(body, {-0.9f, 0.3f, -2.2f}, {0.9f, 0.95f, 2.2f}, 0.12f, paint.color);
    AddBlock(body, {-0.78f, 0.95f, -1.1f}, {0.78f, 1.42f, 0.9f}, glass);
    // The roof dips 4 cm into the glass, which leaves no gap, and is 4 cm narrower on each side.
    AddRoundedBlock(body, {-0.74f, 1.38f, -1.0f}, {0.74f, 1.46f, 0.8f}, 0.03f, paint.color);
    AddLamps(body, width, length, 0.68f);
    // The values follow the order of CarModel's fields. Axle height equals wheel radius, 0.34, so
    // the tyres touch y = 0; at x = 0.8 and 0.24 wide they reach 0.92, 2 cm outside the body.
    return {std::string("Saloon ") + paint.name,
            Kind::Saloon,
            body.Build(),
            Wheel(0.34f, 0.24f),
            {{-0.8f, 0.34f, 1.35f},
             {0.8f, 0.34f, 1.35f},
             {-0.8f, 0.34f, -1.35f},
             {0.8f, 0.34f, -1.35f}},
            11.0f,
            width,
            length};
}

CarModel Hatchback(const Paint& paint) {
    constexpr float width = 1.7f, length = 3.8f;
    engine::MeshBuilder body;
    AddRoundedBlock(body, {-0.85f, 0.3f, -1.9f}, {0.85f, 0.95f, 1.9f}, 0.14f, paint.color);
    // The cabin ends 15 cm before the tail, where the saloon leaves 1.1 m for its boot.
    AddBlock(body, {-0.74f, 0.95f, -1.75f}, {0.74f, 1.45f, 0.75f}, glass);
    AddRoundedBlock(body, {-0.7f, 1.4f, -1.7f}, {0.7f, 1.5f, 0.65f}, 0.03f, paint.color);
    AddLamps(body, width, length, 0.7f);
    return {std::string("Hatchback ") + paint.name,
            Kind::Hatchback,
            body.Build(),
            Wheel(0.32f, 0.22f),
            {{-0.76f, 0.32f, 1.2f},
             {0.76f, 0.32f, 1.2f},
             {-0.76f, 0.32f, -1.2f},
             {0.76f, 0.32f, -1.2f}},
            10.0f,
            width,
            length};
}

CarModel Van(const Paint& paint) {
    constexpr float width = 1.95f, length = 5.0f;
    engine::MeshBuilder body;
    AddRoundedBlock(body, {-0.975f, 0.35f, -2.5f}, {0.975f, 2.1f, 1.7f}, 0.1f, paint.color);
    // The bonnet starts at z = 1.6, inside the main block that ends at 1.7, so the two join
    // without a gap.
    AddRoundedBlock(body, {-0.975f, 0.35f, 1.6f}, {0.975f, 1.15f, 2.5f}, 0.12f, paint.color);
    AddBlock(body, {-0.86f, 1.15f, 1.55f}, {0.86f, 1.9f, 1.95f}, glass);
    // The panes reach from the body's side at 0.975 out to 0.995. Adding the 1 cm after the
    // mirroring keeps the smaller x first on both sides.
    for (const float side : {-1.0f, 1.0f})
        AddBlock(body, {side * 0.985f - 0.01f, 1.2f, 0.9f}, {side * 0.985f + 0.01f, 1.85f, 1.55f},
                 glass);
    AddLamps(body, width, length, 0.8f);
    return {std::string("Van ") + paint.name,
            Kind::Van,
            body.Build(),
            Wheel(0.36f, 0.26f),
            {{-0.86f, 0.36f, 1.65f},
             {0.86f, 0.36f, 1.65f},
             {-0.86f, 0.36f, -1.7f},
             {0.86f, 0.36f, -1.7f}},
            9.0f,
            width,
            length};
}

CarModel Lorry(const Paint& paint) {
    constexpr float width = 2.3f, length = 6.6f;
    engine::MeshBuilder body;
    // The cab at the front, the box behind it, a dark chassis under both.
    AddBlock(body, {-1.0f, 0.45f, -3.3f}, {1.0f, 0.75f, 3.2f}, trim);
    // The cab begins 15 cm in front of the cargo box, with the chassis bridging the gap.
    AddRoundedBlock(body, {-1.1f, 0.6f, 1.45f}, {1.1f, 2.7f, 3.3f}, 0.12f, paint.color);
    AddBlock(body, {-1.0f, 1.7f, 3.05f}, {1.0f, 2.45f, 3.32f}, glass);
    for (const float side : {-1.0f, 1.0f})
        AddBlock(body, {side * 1.11f - 0.01f, 1.7f, 2.1f}, {side * 1.11f + 0.01f, 2.4f, 3.0f},
                 glass);
    AddBlock(body, {-1.15f, 0.75f, -3.3f}, {1.15f, 3.1f, 1.3f}, cargo);
    // The painted band is 1 cm wider than the cargo box on each side, so it shows there, while its
    // ends stay hidden inside the box.
    AddBlock(body, {-1.16f, 2.5f, -3.2f}, {1.16f, 2.8f, 1.2f}, paint.color);
    AddLamps(body, width, length, 0.85f);
    // Three axles make six wheels, so a user has to go by the size of wheelPositions and not count
    // on four.
    return {std::string("Lorry ") + paint.name,
            Kind::Lorry,
            body.Build(),
            Wheel(0.46f, 0.32f),
            {{-0.95f, 0.46f, 2.35f},
             {0.95f, 0.46f, 2.35f},
             {-0.95f, 0.46f, -1.4f},
             {0.95f, 0.46f, -1.4f},
             {-0.95f, 0.46f, -2.5f},
             {0.95f, 0.46f, -2.5f}},
            8.0f,
            width,
            length};
}

// The paint goes into the body mesh itself, so each colour needs a mesh of its own. The list holds
// eleven models, grouped by kind: four saloons, three hatchbacks, two vans and two lorries.
std::vector<CarModel> Build() {
    std::vector<CarModel> models;
    for (const Paint& paint :
         {Paint{"Red", {0.78f, 0.12f, 0.12f, 1.0f}}, Paint{"Blue", {0.13f, 0.33f, 0.70f, 1.0f}},
          Paint{"Silver", {0.70f, 0.72f, 0.75f, 1.0f}},
          Paint{"Black", {0.12f, 0.13f, 0.15f, 1.0f}}})
        models.push_back(Saloon(paint));
    for (const Paint& paint :
         {Paint{"Yellow", {0.95f, 0.76f, 0.15f, 1.0f}}, Paint{"Green", {0.22f, 0.58f, 0.32f, 1.0f}},
          Paint{"White", {0.92f, 0.92f, 0.90f, 1.0f}}})
        models.push_back(Hatchback(paint));
    for (const Paint& paint :
         {Paint{"White", {0.93f, 0.93f, 0.92f, 1.0f}}, Paint{"Navy", {0.12f, 0.18f, 0.36f, 1.0f}}})
        models.push_back(Van(paint));
    for (const Paint& paint :
         {Paint{"Orange", {0.92f, 0.45f, 0.10f, 1.0f}}, Paint{"Teal", {0.08f, 0.50f, 0.55f, 1.0f}}})
        models.push_back(Lorry(paint));
    return models;
}

}  // namespace

const std::vector<CarModel>& CarModels() {
    // Built on the first call, which C++ guards against threads arriving together; later calls
    // return the same vector, so references to its models stay valid.
    static const std::vector<CarModel> models = Build();
    return models;
}

}  // namespace game
