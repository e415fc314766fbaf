// The store scene as the designer laid it out, built headless: its points lie where the
// game's parts expect them, nothing stands in anything else, the doors and blockers do
// their part, and customers can walk from the street to the shelves.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/content/store_scene.h"
#include "game/core/expansion.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

using testing::DesignerLibrary;

// FloorArea is two-dimensional, so its y holds world z and the point's height is ignored. The
// edges count as inside, and a margin draws all four of them in: with min.x at -4 and a margin of
// 0.2, x must be at least -3.8.
bool OnFloor(const FloorArea& area, const glm::vec3& point, const float margin = 0.0f) {
    return point.x >= area.min.x + margin && point.x <= area.max.x - margin &&
           point.z >= area.min.y + margin && point.z <= area.max.y - margin;
}

class StoreSceneTest : public ::testing::Test {
protected:
    // Load errors are reported as non-fatal failures, so the scene is still built and the test
    // body still runs after them.
    void SetUp() override {
        const StoreLayoutResult loaded = LoadStoreLayout();
        for (const std::string& error : loaded.errors)
            ADD_FAILURE() << error;
        store = BuildStoreScene(scene, DesignerLibrary(), loaded.layout);
        // No frame runs before the tests query the world, so the poses of the freshly built
        // colliders are brought over by hand here.
        world.SyncTransforms();
    }
    const StoreLayout& Layout() const { return store.layout; }
    // The colliders other than floors overlapping a box [centre, half extents m].
    std::vector<engine::Collider*> Obstacles(const glm::vec3& center, const glm::vec3& half,
                                             const glm::quat& rotation = glm::quat(1, 0, 0,
                                                                                   0)) const {
        // Inverting the mask keeps every layer except the ground. The player and the door leaves
        // therefore count as obstacles just as furniture does, while a probe that touches the
        // floor stays empty.
        const engine::LayerMask notGround =
            ~engine::LayerMask::OfLayer(DesignerLibrary().Layers().ground);
        return world.OverlapBox(center, half, rotation, notGround);
    }

    engine::Scene scene;
    // Takes the scene by reference, so it must be declared after it: members are built top down
    // and destroyed in reverse.
    engine::FrameLoop loop{scene};
    engine::PhysicsWorld world;
    StoreScene store;
};

TEST_F(StoreSceneTest, SpawnPointsAreOnThePavementAtBothEndsOutsideTheStore) {
    ASSERT_EQ(store.spawnPoints.size(), 2u);
    const glm::vec3 first = store.spawnPoints[0]->GetTransform().Position();
    const glm::vec3 second = store.spawnPoints[1]->GetTransform().Position();
    for (const glm::vec3& point : {first, second}) {
        EXPECT_FALSE(store.storeBounds.Contains(point));
        EXPECT_TRUE(OnFloor(Layout().street.pavement, point));
        EXPECT_NEAR(point.y, 0.0f, 1e-4f);
    }
    // The product is negative only when the two x values have opposite signs, as with -9 and 9.
    EXPECT_LT(first.x * second.x, 0.0f) << "one on each side of the shop";
    // Opposite signs alone would admit two points just either side of x = 0, so their distance
    // must also exceed the width of the shop floor.
    EXPECT_GT(std::abs(first.x - second.x), Layout().shop.floor.max.x - Layout().shop.floor.min.x);
}

TEST_F(StoreSceneTest, TheDeliveryPointTheCounterAndTheComputerAreInsideTheShop) {
    const FloorArea& shop = Layout().shop.floor;
    for (const StoreScene::ObjectRef& object :
         {store.deliveryPoint, store.checkout.counter, store.orderComputer.computer, store.trashCan,
          store.player.body}) {
        ASSERT_TRUE(object);
        SCOPED_TRACE(object->Name());
        const glm::vec3 at = object->GetTransform().Position();
        EXPECT_TRUE(store.storeBounds.Contains(at));
        EXPECT_TRUE(OnFloor(shop, at, 0.2f));
    }
    // Delivered goods drop onto free floor.
    const glm::vec3 delivery = store.deliveryPoint->GetTransform().Position();
    EXPECT_GT(delivery.y, 0.0f);
    // The probe is 1 m square and reaches from 0.05 m to 0.55 m above the delivery point, so it
    // tests the space where goods come down, not the floor below.
    EXPECT_TRUE(Obstacles(delivery + glm::vec3(0, 0.3f, 0), glm::vec3(0.5f, 0.25f, 0.5f)).empty());
}

// The counter, the computer's desk and the trash can stand on soft shadows, like the
// furniture: the one shared material, reaching past their feet, and nothing to bump into.
TEST_F(StoreSceneTest, TheFixturesStandOnSoftShadowsOfTheirOwnSize) {
    for (const StoreScene::ObjectRef& object :
         {store.checkout.counter, store.orderComputer.computer, store.trashCan}) {
        ASSERT_TRUE(object);
        SCOPED_TRACE(object->Name());
        const engine::Transform* patch = object->GetTransform().Find("Contact Shadow");
        ASSERT_NE(patch, nullptr);
        const auto* renderer = patch->GetSceneObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->SharedMaterial(), DesignerLibrary().Materials().contactShadow);
        EXPECT_EQ(patch->GetSceneObject().GetComponent<engine::Collider>(), nullptr);
        const engine::Bounds under = renderer->WorldBounds();
        const engine::Bounds body = object->GetComponent<engine::MeshRenderer>()->WorldBounds();
        // The patch may fall short of the body's box by at most 5 percent on each ground axis: a
        // body 1.0 m wide needs a patch at least 0.95 m wide.
        EXPECT_GE(under.Size().x, body.Size().x * 0.95f);
        EXPECT_GE(under.Size().z, body.Size().z * 0.95f);
        EXPECT_LT(under.Max().y, body.Min().y + 0.02f) << "on the floor";
    }
}

TEST_F(StoreSceneTest, TheStoreBoundsHoldTheShopAndEveryExpansionRoomButNotTheStreet) {
    std::vector<FloorArea> floors{Layout().shop.floor};
    for (const ExpansionLayout& room : Layout().expansions)
        floors.push_back(room.floor);
    for (const FloorArea& floor : floors) {
        // Two opposite corners are enough, because an axis-aligned box that holds both also holds
        // the whole rectangle between them.
        EXPECT_TRUE(store.storeBounds.Contains({floor.min.x, 0.0f, floor.min.y}));
        EXPECT_TRUE(store.storeBounds.Contains({floor.max.x, 0.0f, floor.max.y}));
    }
    const FloorArea& pavement = Layout().street.pavement;
    EXPECT_FALSE(store.storeBounds.Contains({0.0f, 0.0f, pavement.Center().y}));
}

TEST_F(StoreSceneTest, TheCheckoutLineHasFreeFloorForEveryPlaceOfTheQueue) {
    const engine::Transform& counter = store.checkout.counter->GetTransform();
    // The checkout point is given in the counter's own space and has to be transformed, while the
    // lining direction is used as a world direction as it stands.
    const glm::vec3 head = counter.TransformPoint(store.checkout.checkoutPoint);
    // Normalised so that the factor below is a distance in metres whatever length the layout gave
    // the vector. A zero vector would turn every place into NaN.
    const glm::vec3 direction = glm::normalize(store.checkout.liningDirection);
    ASSERT_GE(Layout().checkout.queueLength, 6);
    for (int place = 0; place < Layout().checkout.queueLength; ++place) {
        SCOPED_TRACE(place);
        // Places are half a metre apart and counted from zero: the first is the checkout point
        // itself and the sixth lies 2.5 m down the line.
        const glm::vec3 at = head + direction * (0.5f * float(place));
        EXPECT_TRUE(OnFloor(Layout().shop.floor, at, 0.3f));
        // A standing customer is taken as a column 0.4 m square, from 0.1 m to 1.7 m above the
        // place. Starting above the floor keeps low things underfoot from counting.
        EXPECT_TRUE(Obstacles(at + glm::vec3(0, 0.9f, 0), glm::vec3(0.2f, 0.8f, 0.2f)).empty());
    }
    // The customer at the head of the line has the counter, then the cashier, before it.
    const float cashier =
        glm::dot(store.checkout.cashier->GetTransform().Position() - head, counter.Forward());
    // Both distances are measured from the head of the line along the counter's forward axis, so
    // negative values lie behind it. With the desk at -0.8 and the cashier at -1.5 the checks
    // below hold: -2.5 < -1.5 < -0.8 < 0.
    const float desk = glm::dot(counter.Position() - head, counter.Forward());
    EXPECT_LT(cashier, desk);
    EXPECT_LT(desk, 0.0f);
    EXPECT_GT(cashier, -2.5f);
}

TEST_F(StoreSceneTest, TheStartingFurnitureStandsInsideTheStoreClearOfEverythingElse) {
    ASSERT_EQ(store.startingFurniture.size(), 4u);
    int shelving = 0, fridges = 0, freezers = 0;
    for (const StoreScene::ObjectRef& piece : store.startingFurniture) {
        SCOPED_TRACE(piece->Name());
        const auto* collider = piece->GetComponent<engine::BoxCollider>();
        const engine::Transform& at = piece->GetTransform();
        EXPECT_TRUE(store.storeBounds.Contains(at.Position()));
        // The probe follows the piece's rotation and is 1 cm smaller on each side, so a unit set
        // flush against a wall or a neighbour is not reported as overlapping.
        std::vector<engine::Collider*> overlaps = Obstacles(
            at.TransformPoint(collider->Center()), collider->Size() * 0.5f - 0.01f, at.Rotation());
        // The probe also finds the piece's own collider and those of its child objects. Without
        // dropping them every unit could be reported as standing in itself.
        std::erase_if(overlaps, [&](engine::Collider* other) {
            return other->GetSceneObject().GetTransform().IsChildOf(at) || other == collider;
        });
        for (const engine::Collider* other : overlaps)
            ADD_FAILURE() << "overlaps " << other->GetSceneObject().Name();
        // The kinds are told apart by object name alone, each comparison adding 0 or 1. Renaming a
        // furniture template can therefore break the totals checked after the loop.
        shelving += piece->Name().find("Shelf") != std::string::npos;
        fridges += piece->Name().find("Fridge") != std::string::npos;
        freezers += piece->Name().find("Freezer") != std::string::npos;
        // Customers walk to a unit's front: there must be floor there.
        EXPECT_TRUE(OnFloor(Layout().shop.floor, at.TransformPoint({0, 0, 1}), 0.2f));
    }
    EXPECT_EQ(shelving, 2);
    EXPECT_EQ(fridges, 1);
    EXPECT_EQ(freezers, 1);
}

TEST_F(StoreSceneTest, StartingBoxesAreFullBoxesOfLicensableProductsNearTheDeliveryPoint) {
    ASSERT_FALSE(store.startingBoxes.empty());
    const glm::vec3 delivery = store.deliveryPoint->GetTransform().Position();
    for (const StoreScene::StartingBox& start : store.startingBoxes) {
        ASSERT_TRUE(start.box);
        SCOPED_TRACE(start.box->Name());
        EXPECT_NE(DesignerLibrary().Box(start.box->Name()), nullptr)
            << "saved by its template's name";
        EXPECT_GT(start.productId, 0);
        EXPECT_GT(start.quantity, 0);
        // This is a straight-line distance that includes height, so boxes stacked high use up part
        // of the 3 m as well.
        EXPECT_LT(glm::length(start.box->GetTransform().Position() - delivery), 3.0f);
        const auto* collider = start.box->GetComponent<engine::BoxCollider>();
        const engine::Transform& at = start.box->GetTransform();
        // The probe has the box's full size, without the 1 cm allowance the furniture gets, so
        // starting boxes need real gaps around them.
        std::vector<engine::Collider*> overlaps = Obstacles(at.TransformPoint(collider->Center()),
                                                            collider->Size() * 0.5f, at.Rotation());
        std::erase(overlaps,
                   static_cast<engine::Collider*>(const_cast<engine::BoxCollider*>(collider)));
        EXPECT_TRUE(overlaps.empty());
    }
}

TEST_F(StoreSceneTest, TheEntranceLeavesSwingIntoTheShopAndClearTheDoorway) {
    const WallSegment& gap = Layout().shop.entrance;
    const glm::vec3 doorway((gap.from.x + gap.to.x) * 0.5f, 1.0f, (gap.from.y + gap.to.y) * 0.5f);
    // Checked before the leaves are moved: it proves that the probe does meet them, so the empty
    // result at the end means they have swung away and not that the probe missed. The probe is 0.6
    // m wide, 1 m high and 0.1 m deep, centred in the gap.
    EXPECT_FALSE(Obstacles(doorway, {0.3f, 0.5f, 0.05f}).empty()) << "closed, the leaves block it";
    for (const StoreScene::DoorLeaf& leaf : store.entranceDoors) {
        ASSERT_TRUE(leaf.leaf);
        EXPECT_EQ(leaf.leaf->Layer(), DesignerLibrary().Layers().interactable);
        // The leaf is turned straight to its open angle, so only the layout's hinge and angle are
        // tested, not any door behaviour.
        leaf.leaf->GetTransform().SetLocalEulerAngles(leaf.openAngle);
        const engine::Bounds open = testing::RenderedBounds(*leaf.leaf);
        // The front wall runs along the floor's min.y and the shop extends towards +z. A leaf that
        // swung out to the street would have its centre below that line.
        EXPECT_GT(open.center.z, Layout().shop.floor.min.y + 0.3f)
            << leaf.leaf->Name() << " swings in";
    }
    // The leaves were turned after the last sync. Without a new one the query below could still
    // meet them in their closed poses.
    world.SyncTransforms();
    EXPECT_TRUE(Obstacles(doorway, {0.3f, 0.5f, 0.05f}).empty()) << "open, the way is free";
}

TEST_F(StoreSceneTest, BlockersStopThePlayerUsingShelvesThroughTheShopFront) {
    // The rays see this one layer only, so walls or glass on other layers cannot stop them. A
    // blocker works only because it is on the layer it shields.
    const engine::LayerMask interactable =
        engine::LayerMask::OfLayer(DesignerLibrary().Layers().interactable);
    // Standing on the pavement, looking through the window at the nearest shelving unit.
    const engine::Transform& shelf = store.startingFurniture[0]->GetTransform();
    // The eye has the unit's own x, so the ray runs straight in through the shop front from 1 m
    // outside it.
    const glm::vec3 eye(shelf.Position().x, 1.65f, Layout().shop.floor.min.y - 1.0f);
    const glm::vec3 target = shelf.Position() + glm::vec3(0, 1.0f, 0);
    const auto outside = world.Raycast(eye, target - eye, 20.0f, interactable);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->collider->GetSceneObject().Name(), "Interaction Blocker");
    // From inside the shop the same unit is in plain reach.
    const glm::vec3 inside = target + glm::vec3(0, 0.65f, -2.0f);
    const auto hit = world.Raycast(inside, target - inside, 3.5f, interactable);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->GetSceneObject(), store.startingFurniture[0].Get());
}

TEST_F(StoreSceneTest, CustomersCanWalkFromEitherSpawnPointThroughTheEntranceToEveryShelf) {
    ASSERT_TRUE(store.navigationSurface);
    // The entrance leaves are still closed at this point, so the paths below exist only if the
    // surface does not treat them as obstacles.
    ASSERT_EQ(store.navigationSurface->Build(), engine::NavigationSurface::BuildResult::Built);
    const FloorArea& shop = Layout().shop.floor;
    // A range packed into a vector: x is the left edge of the doorway and y the right. The min and
    // max are needed because the segment may be drawn in either direction.
    const glm::vec2 gap(std::min(Layout().shop.entrance.from.x, Layout().shop.entrance.to.x),
                        std::max(Layout().shop.entrance.from.x, Layout().shop.entrance.to.x));
    for (const glm::vec3 probe :
         {glm::vec3(-5.0f, 0, 1.5f), glm::vec3(0, 0, 4.0f), glm::vec3(5.5f, 0, 8.5f)}) {
        const auto on = store.navigationSurface->SamplePosition(probe, 0.3f);
        ASSERT_TRUE(on) << probe.x << ", " << probe.z;
        // The height is checked as well, since a sample that landed on top of a fixture would be
        // walkable yet not on the floor.
        EXPECT_NEAR(on->y, 0.0f, 0.15f) << "on the shop floor";
    }
    for (const StoreScene::ObjectRef& spawn : store.spawnPoints) {
        for (const StoreScene::ObjectRef& piece : store.startingFurniture) {
            const glm::vec3 front = piece->GetTransform().TransformPoint({0, 0, 1});
            const std::vector<glm::vec3> path =
                store.navigationSurface->FindPath(spawn->GetTransform().Position(), front);
            ASSERT_FALSE(path.empty()) << spawn->Name() << " to " << piece->Name();
            // A path that is not empty is not taken as proof of arrival; its last point must also
            // lie within half a metre of the unit's front.
            EXPECT_LT(glm::length(path.back() - front), 0.5f) << "reaches " << piece->Name();
            // It crosses the shop front once, inside the doorway.
            int crossings = 0;
            for (std::size_t i = 1; i < path.size(); ++i) {
                const glm::vec3 a = path[i - 1];
                const glm::vec3 b = path[i];
                // Segments with both ends on the same side of the front line are skipped. What
                // remains has different z values at its ends, so the division below cannot be by
                // zero.
                if ((a.z < shop.min.y) == (b.z < shop.min.y))
                    continue;
                ++crossings;
                // Interpolates the x at which the segment meets the front line. With the line at z
                // = 0, going from (-2, -1) to (2, 3) gives -2 + 4 * 1 / 4 = -1.
                const float x = a.x + (b.x - a.x) * (shop.min.y - a.z) / (b.z - a.z);
                EXPECT_GT(x, gap.x);
                EXPECT_LT(x, gap.y);
            }
            // One crossing means that the path goes in and stays in. Three would mean it left the
            // shop and came back.
            EXPECT_EQ(crossings, 1);
        }
    }
}

TEST_F(StoreSceneTest, ExpansionsAreClosedOffUntilBoughtAndOpenUpWhenBought) {
    ASSERT_EQ(store.expansions.size(), 2u);
    EXPECT_EQ(store.expansions[0]->Name(), "Side Room");
    EXPECT_EQ(store.expansions[1]->Name(), "Back Room");
    for (const engine::Ref<Expansion>& room : store.expansions) {
        SCOPED_TRACE(room->Name());
        EXPECT_GT(room->UnlockPrice(), 0);
        EXPECT_GT(room->AdditionalCustomers(), 0);
        const engine::Transform& parts = room->GetTransform();
        const engine::Transform* divider = parts.Find("Divider 1");
        const engine::Transform* floor = parts.Find("Room Floor");
        ASSERT_TRUE(divider && floor);
        EXPECT_TRUE(divider->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(floor->GetSceneObject().ActiveSelf());
        // The purchase is not undone, so after the loop both rooms are open, which the path check
        // below relies on.
        room->SetPurchasedState(true);
        EXPECT_FALSE(divider->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(floor->GetSceneObject().ActiveSelf());
    }
    // Both bought, the back room is walkable from the shop.
    ASSERT_EQ(store.navigationSurface->Build(), engine::NavigationSurface::BuildResult::Built);
    const FloorArea& back = Layout().expansions[1].floor;
    const glm::vec3 goal(back.Center().x, 0.0f, back.Center().y);
    const std::vector<glm::vec3> path = store.navigationSurface->FindPath({0, 0, 4.0f}, goal);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(glm::length(path.back() - goal), 0.5f);
    // Testing the waypoints is enough: a straight segment between two points with z above 0 stays
    // above 0 too.
    EXPECT_TRUE(std::all_of(path.begin(), path.end(), [&](const glm::vec3& p) {
        return p.z > 0.0f;
    })) << "straight through where the wall was, not round by the street";
}

TEST_F(StoreSceneTest, ThePlayerStandsOnTheFloorWithTheMainCameraAtEyeHeight) {
    ASSERT_TRUE(store.player.controller && store.player.camera && store.player.holdPoint);
    EXPECT_EQ(engine::Camera::Main(), store.player.camera.Get());
    EXPECT_EQ(store.player.body->Layer(), DesignerLibrary().Layers().player);
    // The controller is pressed 0.5 m downwards so that it meets the floor before its grounded
    // state is read. The height check after it shows that the floor held it.
    store.player.controller->Move({0.0f, -0.5f, 0.0f});
    EXPECT_TRUE(store.player.controller->IsGrounded());
    EXPECT_NEAR(store.player.body->GetTransform().Position().y, 0.0f, 0.1f);
    const glm::vec3 eye = store.player.cameraPivot->GetTransform().Position();
    EXPECT_NEAR(eye.y - store.player.body->GetTransform().Position().y, Layout().player.eyeHeight,
                1e-4f);
    const glm::vec3 hold = store.player.holdPoint->GetTransform().Position();
    // Projected on the body's forward axis, so a sideways offset of the hold point neither helps
    // nor harms.
    EXPECT_GT(glm::dot(hold - eye, store.player.body->GetTransform().Forward()), 0.3f) << "ahead";
    EXPECT_LT(hold.y, eye.y) << "below the eyes";
}

TEST(StoreSceneBuildTest, BuildIndexOneBuildsTheStoreAndRunsTheStoreHooksOnceItStands) {
    // A library of its own, because a hook added to the shared one would stay there for later
    // tests and keep a reference to this test's counter.
    TemplateLibrary library(TemplateCatalog::Load());
    int calls = 0;
    library.Hooks().OnStore([&calls](const StoreScene& store) {
        ++calls;
        EXPECT_TRUE(store.player.body);
        EXPECT_EQ(store.startingFurniture.size(), 4u);
        EXPECT_TRUE(store.entranceDoors[0].leaf && store.entranceDoors[1].leaf);
        EXPECT_TRUE(store.storeSign && store.storeTitle && store.roofCamera);
        EXPECT_FALSE(store.roofCamera->ActiveSelf());
        EXPECT_FALSE(store.shopLights.empty());
        EXPECT_FALSE(store.nightLights.empty());
        EXPECT_FALSE(store.blockers.empty());
    });
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    RegisterStoreScene(scene, library);
    scene.LoadScene(storeSceneBuildIndex);
    // The results are read only after a full frame, so the test does not depend on the load being
    // finished when LoadScene returns.
    loop.RunFrame(0.02f);
    EXPECT_EQ(scene.ActiveBuildIndex(), storeSceneBuildIndex);
    EXPECT_NE(scene.Find("Checkout Counter"), nullptr);
    // Expectations inside a hook that never ran would go unnoticed, so the count is what proves
    // that they were checked.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
