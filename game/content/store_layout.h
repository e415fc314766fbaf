// StoreLayout: the designer's layout of the store scene (asset "Scenes/Store") — the shop's
// floor, walls, entrance and lamps, the street with its spawn points and car lanes, where
// the checkout, the order computer, the trash can, the sign, the title and the player go,
// the delivery point, the store bounds, the expansion rooms and what a new game starts
// with. Positions are world metres on the floor plane y = 0 unless said otherwise; yaw is
// in degrees, 0 facing +z; 2D points are (x, z).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace engine {
struct JsonResource;
}

namespace game {

struct Placement {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // [degrees]
};

struct CameraPlacement {
    glm::vec3 position{0.0f};
    glm::vec3 angles{0.0f};  // Euler [degrees]
};

struct FloorArea {
    glm::vec2 min{0.0f};  // (x, z)
    glm::vec2 max{0.0f};
    glm::vec2 Center() const { return (min + max) * 0.5f; }
};

struct WallSegment {
    glm::vec2 from{0.0f};  // (x, z) of its ends, along the wall's centre line
    glm::vec2 to{0.0f};
    bool glass = false;  // a shop window: a frame with panes
};

struct LampSet {
    std::vector<glm::vec3> positions;  // the fittings under the ceiling [m]
    glm::vec4 color{1.0f};
    float range = 8.0f;  // [m]
    float intensity = 1.0f;
};

struct ShopLayout {
    FloorArea floor;
    float wallHeight = 3.2f;         // [m]
    float wallThickness = 0.2f;      // [m]
    std::vector<WallSegment> walls;  // not the ones an expansion removes
    WallSegment entrance;            // the gap of the two-leaf door, in the front wall
    float doorOpenAngle = 90.0f;     // how far each leaf swings in [degrees]
    glm::vec4 floorColor{1.0f};
    glm::vec4 floorAlternateColor{1.0f};
    glm::vec4 wallInsideColor{1.0f};
    glm::vec4 wallOutsideColor{1.0f};
    glm::vec4 trimColor{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 ceilingColor{1.0f};
    LampSet lamps;
};

struct CarLane {
    std::string name;
    Placement start;               // cars drive along its forward axis
    float travelDistance = 25.0f;  // [m]
};

struct StreetLayout {
    FloorArea pavement;        // the shop's side, level with the shop floor
    FloorArea road;            // lower by the kerb
    FloorArea farPavement;     // across the road
    float kerbHeight = 0.15f;  // [m]
    std::vector<Placement> spawnPoints;
    std::vector<CarLane> lanes;
    std::vector<glm::vec3> lampPosts;  // street lamps on the pavement, lit at night
};

// The checkout counter; its points are in the counter's frame (+z towards the customers).
struct CheckoutLayout {
    Placement counter;
    glm::vec3 checkoutPoint{0.0f};
    glm::vec3 liningDirection{-1.0f, 0.0f, 0.0f};  // in the world
    int queueLength = 8;                           // places kept free for the line
    glm::vec3 packingPoint{0.0f};
    glm::vec3 moneyPoint{0.0f};
    engine::Bounds placementBounds;
    Placement cashier;
    CameraPlacement cashierCamera;
};

struct OrderComputerLayout {
    Placement desk;
    CameraPlacement monitorCamera;  // in the desk's frame
};

struct StoreTitleLayout {
    Placement title;             // faces the street along its -z, as text quads do
    CameraPlacement roofCamera;  // in the world
};

struct PlayerLayout {
    Placement start;
    float radius = 0.3f;                      // [m]
    float height = 1.8f;                      // [m]
    float stepOffset = 0.3f;                  // [m]
    float eyeHeight = 1.65f;                  // the camera pivot above the feet [m]
    glm::vec3 holdPoint{0.0f, -0.5f, 0.85f};  // below and ahead of the pivot [m]
    // Tilts a carried box's open top towards the eyes [degrees, Euler under the pivot].
    glm::vec3 holdAngles{-25.0f, 0.0f, 0.0f};
};

struct ExpansionLayout {
    std::string name;
    std::int32_t unlockPrice = 0;  // [whole currency units]
    std::int32_t requiredLevel = 0;
    std::int32_t additionalCustomers = 0;
    FloorArea floor;
    std::vector<WallSegment> removedWalls;  // stand until the room is bought
    std::vector<WallSegment> walls;         // appear with the room
    std::vector<glm::vec3> lamps;
};

struct FurniturePlacement {
    std::int32_t furnitureId = 0;
    Placement placement;
};

struct BoxPlacement {
    std::int32_t productId = 0;  // 0: an empty box of the template named box
    std::string box;             // empty: the product's own box
    std::int32_t quantity = -1;  // -1: a full box
    Placement placement;
};

struct StoreLayout {
    ShopLayout shop;
    engine::Bounds storeBounds;
    StreetLayout street;
    Placement deliveryPoint;
    CheckoutLayout checkout;
    OrderComputerLayout orderComputer;
    Placement trashCan;
    Placement storeSign;
    StoreTitleLayout storeTitle;
    PlayerLayout player;
    std::vector<ExpansionLayout> expansions;
    std::vector<FurniturePlacement> startingFurniture;
    std::vector<BoxPlacement> startingBoxes;
};

struct StoreLayoutResult {
    StoreLayout layout;               // fields in error keep their defaults
    std::vector<std::string> errors;  // "Scenes/Store.json: checkout: yaw: expected a number"
    bool Ok() const { return errors.empty(); }
};

// The layout in a loaded asset.
StoreLayoutResult ReadStoreLayout(const engine::JsonResource& resource);
// The designer's layout, "Scenes/Store"; a missing or unreadable file is one error.
StoreLayoutResult LoadStoreLayout();

inline constexpr const char* storeLayoutName = "Scenes/Store";

}  // namespace game
