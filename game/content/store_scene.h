// StoreScene: the store scene (build index 1) built from the designer's layout — the shop
// with its glass front, two-leaf entrance door, lamps and walls, the street with its
// pavement, spawn points and car lanes, the checkout counter, the order computer, the
// trash can, the open/closed sign, the title on the roof, the expansion rooms, the player's
// body and camera, the starting furniture and boxes. It carries no behaviour of its own:
// the store hooks (TemplateHooks::OnStore) get this description once the scene stands and
// attach the managers and fixtures to the objects it names.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/scene/ref.h"
#include "game/content/store_layout.h"

namespace engine {
class Camera;
class CharacterController;
class NavigationSurface;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class Expansion;
class TemplateLibrary;

struct StoreScene {
    using ObjectRef = engine::Ref<engine::SceneObject>;

    struct DoorLeaf {
        ObjectRef leaf;         // closed at local rotation 0; its collider covers the leaf
        glm::vec3 openAngle{};  // its local rotation when open [degrees]; swings into the shop
    };
    struct Checkout {
        ObjectRef counter;        // its collider on the interactable layer; +z faces the customers
        ObjectRef cashier;        // where the cashier figure stands, behind the counter
        ObjectRef cashierCamera;  // inactive virtual camera behind the counter
        ObjectRef monitor;        // the counter's monitor; "Monitor Text" under it for its text
        // In the counter's frame, except liningDirection (world):
        glm::vec3 checkoutPoint{0.0f};
        glm::vec3 liningDirection{-1.0f, 0.0f, 0.0f};
        glm::vec3 packingPoint{0.0f};
        glm::vec3 moneyPoint{0.0f};
        engine::Bounds placementBounds;
    };
    struct OrderComputer {
        ObjectRef computer;       // the desk with the computer; collider on the interactable layer
        ObjectRef monitor;        // "Monitor Text" under it for the program's text
        ObjectRef monitorCamera;  // inactive virtual camera aimed at the monitor
    };
    struct Player {
        ObjectRef body;  // on the player layer, with the character controller
        engine::Ref<engine::CharacterController> controller;
        ObjectRef cameraPivot;  // pitches; carries the main camera
        engine::Ref<engine::Camera> camera;
        ObjectRef holdPoint;  // where a carried box sits, under the pivot
    };
    struct StartingBox {
        ObjectRef box;
        std::int32_t productId = 0;  // 0: empty
        std::int32_t quantity = 0;   // items to put in it
    };
    struct Lane {
        ObjectRef start;  // cars drive along its forward axis, as children of it
        float travelDistance = 0.0f;
    };

    StoreLayout layout;          // the designer's values as read
    engine::Bounds storeBounds;  // the inside of the store, expansion rooms included
    ObjectRef storeManager;      // carries the navigation surface
    engine::Ref<engine::NavigationSurface> navigationSurface;
    ObjectRef deliveryPoint;
    std::vector<ObjectRef> spawnPoints;
    std::vector<Lane> lanes;
    Checkout checkout;
    OrderComputer orderComputer;
    ObjectRef trashCan;
    std::array<DoorLeaf, 2> entranceDoors;  // left and right, seen entering; each other's pair
    ObjectRef storeSign;                    // turns 180° about y between closed and open
    ObjectRef storeTitle;                   // where the store's name stands, facing the street (-z)
    ObjectRef roofCamera;                   // inactive virtual camera aimed at the title
    std::vector<ObjectRef> blockers;  // trigger volumes in the walls, on the interactable layer
    std::vector<engine::Ref<Expansion>> expansions;  // in the order they are bought
    std::vector<ObjectRef> startingFurniture;
    std::vector<StartingBox> startingBoxes;
    Player player;
    std::vector<ObjectRef> shopLights;   // the shop's lamps, which light it day and night
    std::vector<ObjectRef> nightLights;  // street lamps, to show at night only
    std::vector<engine::MaterialPtr> nightGlowMaterials;  // to light at night ("_EMISSION")
};

// Builds the layout into the scene with the library's templates, then runs the library's
// store hooks. Problems with the layout's references (an unknown furniture id, product or
// box name) are errors in the log naming them; the rest is built.
StoreScene BuildStoreScene(engine::Scene& scene, TemplateLibrary& library,
                           const StoreLayout& layout);

// The store seen from the street — the street with its lanes, the shop with its fixtures
// and lamps — without the player, the starting objects or the store hooks: the main
// menu's backdrop.
StoreScene BuildStoreFront(engine::Scene& scene, TemplateLibrary& library,
                           const StoreLayout& layout);

// Names the store scene as build index 1: the designer's layout ("Scenes/Store") with the
// library's templates. A layout with errors logs each of them and builds what it can.
// [library must outlive the scene]
void RegisterStoreScene(engine::Scene& scene, TemplateLibrary& library);

inline constexpr int storeSceneBuildIndex = 1;

}  // namespace game
