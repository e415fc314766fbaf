/*
 * Builds a navigation surface over small scenes made mostly of boxes and lets agents walk on it.
 * Geometry is placed first, Build turns it into the surface, and an agent given a destination
 * follows its path as the game is stepped; changed geometry counts only after another Build. A
 * FindPath result of two points is a straight line, while more points mean that it bends round
 * something. A step is 0.02 s, so 50 of them make a second.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/navigation_modifier.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/nav/nav_scene.h"

namespace nav_test {
namespace {

// The distance along the floor (the surface may float a cell's height above it).
float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Whether a point lies within the shelf's footprint (6 × 1 m at the origin), grown by a margin.
bool OverShelf(const glm::vec3& at, const float margin = 0.0f) {
    return std::abs(at.x) < 3 + margin && std::abs(at.z) < 0.5f + margin;
}

TEST_F(NavScene, AnAgentWalksAroundAShelfToItsGoalAndStopsWithinItsStoppingDistance) {
    Shelf();
    Build();
    engine::NavMeshAgent& agent = Agent({0.5f, 0, -5});
    agent.SetStoppingDistance(0.5f);
    const glm::vec3 goal(0.5f, 0, 5);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // Round the shelf's bare corners the way would be 2 × √(2.5² + 4.5²) + 1, about 11.3 m, so
    // more than 11.5 m also shows that the path keeps clear of them.
    EXPECT_GT(agent.RemainingDistance(), 11.5f)
        << "the way round is longer than the 10 m straight line";

    bool crossed = false;
    float walked = 0;
    glm::vec3 last = agent.GetTransform().Position();
    // The predicate is asked as the game steps, so it also gathers the walked length and whether
    // the agent came within 0.3 m of the shelf.
    const bool arrived = game.StepUntil(
        [&] {
            const glm::vec3 at = agent.GetTransform().Position();
            crossed = crossed || OverShelf(at, 0.3f);
            walked += glm::distance(at, last);
            last = at;
            return Arrived(agent);
        },
        1500);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossed) << "it kept its distance from the shelf";
    EXPECT_GT(walked, 11.0f);
    const float left = Across(agent.GetTransform().Position(), goal);
    EXPECT_LE(left, 0.5f + 0.05f);
    EXPECT_GT(left, 0.3f) << "it stops at the stopping distance, not at the goal";
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_LE(agent.RemainingDistance(), agent.StoppingDistance());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0, 0.06f) << "on the floor";
}

TEST_F(NavScene, AfterAShelfIsAddedAndTheSurfaceRebuiltANewPathAvoidsIt) {
    Build();
    EXPECT_EQ(surface->FindPath({0.5f, 0, -5}, {0.5f, 0, 5}).size(), 2u)
        << "straight across the empty floor";
    engine::NavMeshAgent& agent = Agent({0.5f, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0.5f, 0, 5}));
    game.Step(40);
    ASSERT_LT(agent.GetTransform().Position().z, -1.5f)
        << "still short of where the shelf will stand";

    Shelf();
    Build();
    EXPECT_GT(surface->FindPath({0.5f, 0, -5}, {0.5f, 0, 5}).size(), 2u) << "round the shelf now";
    // SetDestination was not called again: the agent keeps its destination over a rebuild and
    // plans a new path to it.
    EXPECT_TRUE(agent.HasPath()) << "the agent planned again";
    bool crossed = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            crossed = crossed || OverShelf(agent.GetTransform().Position(), 0.3f);
            return Arrived(agent);
        },
        1500));
    EXPECT_FALSE(crossed);
    // No stopping distance was set, so it goes on to the goal itself.
    EXPECT_LT(Across(agent.GetTransform().Position(), {0.5f, 0, 5}), 0.01f);
}

TEST_F(NavScene, OnlyStaticSolidGeometryOnItsLayersShapesTheSurface) {
    Box("Box", {0.5f, 0.25f, 0}, {1, 0.5f, 1}).AddComponent<engine::NavigationModifier>();
    Box("Door", {-2, 1, 0}, {1, 2, 0.2f}).AddComponent<engine::NavigationModifier>();
    Box("Zone", {2, 1, 0}, {1, 2, 1}).GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Box("Delivered", {-0.5f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}).AddComponent<engine::Rigidbody>();
    Box("Glass", {0, 1, 2}, {6, 2, 0.2f}, 5);
    // The box covers x from 0 to 1 and the glass x from -3 to 3, so both lie across the line at x
    // = 0.5. A two-point path means that neither shaped the surface: the modifier keeps the box
    // out, the layer mask the glass.
    surface->SetLayers(engine::LayerMask::All().Without(5));
    Build();
    EXPECT_EQ(surface->FindPath({0.5f, 0, -5}, {0.5f, 0, 5}).size(), 2u);

    surface->SetLayers(engine::LayerMask::All());
    Build();
    EXPECT_GT(surface->FindPath({0.5f, 0, -5}, {0.5f, 0, 5}).size(), 2u)
        << "the glass is in the way now";
}

TEST_F(NavScene, AStandingBoxLeavesNoFloorUnderIt) {
    // A big crate: its inside must not count as floor with 2 m of headroom.
    Box("Crate", {0, 1, 0}, {4, 2, 4});
    Box("Turned", {6, 1, 6}, {4, 2, 4}).GetTransform().SetEulerAngles({0, 30, 0});
    Build();
    // Within 0.5 m of the crate's foot centre there is neither open floor, which is 2 m off at the
    // nearest, nor its top, 2 m up.
    EXPECT_FALSE(surface->SamplePosition({0, 0, 0}, 0.5f));
    EXPECT_FALSE(surface->SamplePosition({6, 0, 6}, 0.5f));
    EXPECT_TRUE(surface->SamplePosition({0, 0, 3}, 0.5f)) << "the floor beside it";
    const auto top = surface->SamplePosition({0, 2, 0}, 0.5f);
    ASSERT_TRUE(top) << "its top is a surface of its own";
    EXPECT_NEAR(top->y, 2, 0.06f);
}

TEST_F(NavScene, MeshFloorsAndTiltedRampsAreWalkable) {
    // With the box floor off, what is walkable comes from the mesh and the ramp.
    Scene().Find("Floor")->SetActive(false);
    engine::SceneObject& floor = Scene().CreateObject("MeshFloor");
    // Wound clockwise from above: either face of a mesh triangle may be its top.
    ASSERT_TRUE(floor.AddComponent<engine::MeshCollider>().SetMesh(
        {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}));
    engine::SceneObject& ramp = Box("Ramp", {0, 0.5f, 5}, {3, 0.1f, 4});
    ramp.GetTransform().SetEulerAngles({-14, 0, 0});
    Build();
    EXPECT_EQ(surface->FindPath({-5, 0, -5}, {5, 0, -5}).size(), 2u);
    // The ramp's top at its centre is at 0.5 + 0.05 = 0.55 m. The floor lies 0.6 m below the asked
    // point, beyond the 0.3 m reach, so a hit can't be the floor.
    const auto onRamp = surface->SamplePosition({0, 0.6f, 5}, 0.3f);
    ASSERT_TRUE(onRamp);
    EXPECT_NEAR(onRamp->y, 0.55f, 0.1f);
}

TEST_F(NavScene, AModifierKeepsItsWholeTreeOut) {
    engine::SceneObject& door = Box("Door", {0, 1, 0}, {20, 2, 0.2f});
    engine::SceneObject& leaf = Box("Leaf", {0, 1, 0}, {20, 2, 0.2f});
    leaf.GetTransform().SetParent(&door.GetTransform());
    door.AddComponent<engine::NavigationModifier>();
    Build();
    // Door and leaf each span the whole floor, so a straight path shows that both are left out,
    // though only door has the modifier.
    EXPECT_EQ(surface->FindPath({0, 0, -5}, {0, 0, 5}).size(), 2u);
    door.GetComponent<engine::NavigationModifier>()->SetIgnoreFromBuild(false);
    Build();
    // The path may be empty or end at the wall, about 5 m short of the goal and so beyond the 4
    // asked for.
    EXPECT_TRUE(surface->FindPath({0, 0, -5}, {0, 0, 5}).empty() ||
                glm::distance(surface->FindPath({0, 0, -5}, {0, 0, 5}).back(), glm::vec3(0, 0, 5)) >
                    4)
        << "a wall across the whole floor: the far side cannot be reached";
}

TEST_F(NavScene, AnAgentToldToStopWhereItStandsHasArrivedAtOnce) {
    Build();
    engine::NavMeshAgent& agent = Agent({1, 0, 1});
    game.Step(1);
    ASSERT_TRUE(agent.SetDestination(agent.GetTransform().Position()));
    game.Step(1);
    EXPECT_TRUE(Arrived(agent));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavScene, ADestinationFarFromTheSurfaceIsRefused) {
    engine::NavMeshAgent& agent = Agent({1, 0, 1});
    EXPECT_FALSE(agent.SetDestination({2, 0, 2})) << "no surface built yet";
    Build();
    EXPECT_TRUE(agent.IsOnNavMesh()) << "the build put it on the new surface";
    // The first goal is 40 m past the floor's edge, the second 30 m above it. A refused goal
    // leaves no path behind.
    EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
    EXPECT_FALSE(agent.SetDestination({1, 30, 1}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.SetDestination({2, 0, 2}));
}

TEST_F(NavScene, AnUnreachableDestinationGivesAPathToAsNearAsItGets) {
    Box("Wall", {0, 1, 0}, {20, 2, 0.2f});
    Build();
    engine::NavMeshAgent& agent = Agent({0, 0, -5});
    // A goal that can't be reached is still accepted. The remaining distance then runs to the end
    // of the partial path, not to the goal, or Arrived would not come true some 5 m away from it.
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    ASSERT_TRUE(game.StepUntil([&] { return Arrived(agent); }, 1000));
    EXPECT_LT(agent.GetTransform().Position().z, -0.1f) << "it waits at the wall";
}

TEST_F(NavScene, WarpAndOutsideMovesPutTheAgentOnTheSurfaceWithoutAPath) {
    Build();
    engine::NavMeshAgent& agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    // The point is 0.5 m above the floor; the warp sets the agent down on the surface and drops
    // its path.
    EXPECT_TRUE(agent.Warp({-3, 0.5f, -3}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().x, -3, 1e-4f);
    EXPECT_NEAR(agent.GetTransform().Position().y, 0, 0.06f);
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
    EXPECT_TRUE(agent.IsOnNavMesh()) << "a refused warp leaves it where it was";

    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    // Moving the transform directly ends like a warp: within the next steps the agent gives up its
    // path, and it isn't pulled back to where it was.
    agent.GetTransform().SetPosition({-4, 0, 2});
    game.Step(3);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().x, -4, 1e-3f);
    // Turning it from outside (a customer looking at a shelf) is no move.
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    agent.GetTransform().SetEulerAngles({0, 77, 0});
    game.Step(1);
    EXPECT_TRUE(agent.HasPath());
}

TEST_F(NavScene, AnAgentTurnsTowardsItsWayAtItsAngularSpeed) {
    Build();
    engine::NavMeshAgent& agent = Agent({-5, 0, 0});
    agent.SetAngularSpeed(90);
    agent.SetAcceleration(100);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    game.Step(25);
    // Half a second at 90°/s from facing +z: halfway to facing +x.
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 45, 2);
    // Another second at 90°/s would carry it on to 135°, but it stops turning once it faces its
    // way at 90°.
    game.Step(50);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 90, 0.5f);
}

TEST_F(NavScene, AStoppedAgentBrakesAndKeepsItsPath) {
    Build();
    engine::NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    game.Step(50);
    agent.SetIsStopped(true);
    // Braking takes time, so the agent gets a second to come to rest; from then on its position
    // must stay exactly the same.
    game.Step(50);
    const glm::vec3 held = agent.GetTransform().Position();
    game.Step(10);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    EXPECT_TRUE(game.StepUntil([&] { return Arrived(agent); }, 500));
}

TEST_F(NavScene, AgentsThatAvoidKeepClearOfEachOtherAndOthersWalkThrough) {
    for (const bool avoid : {true, false}) {
        Build();
        engine::NavMeshAgent& a = Agent({-5, 0, 0}, "A");
        // The two meet almost head-on, in lanes 5 cm apart. Without avoidance they pass at about
        // that distance; with it their centres stay more than 0.6 m apart, where both radii
        // together make 0.8 m.
        engine::NavMeshAgent& b = Agent({5, 0, 0.05f}, "B");
        for (engine::NavMeshAgent* agent : {&a, &b}) {
            agent->SetRadius(0.4f);
            agent->SetObstacleAvoidance(avoid);
        }
        ASSERT_TRUE(a.SetDestination({5, 0, 0}));
        ASSERT_TRUE(b.SetDestination({-5, 0, 0.05f}));
        float closest = 100;
        game.StepUntil(
            [&] {
                closest = std::min(closest, glm::distance(a.GetTransform().Position(),
                                                          b.GetTransform().Position()));
                return Arrived(a) && Arrived(b);
            },
            1000);
        if (avoid) {
            EXPECT_GT(closest, 0.6f);
        } else {
            EXPECT_LT(closest, 0.2f);
        }
        Scene().Destroy(a.GetSceneObject());
        Scene().Destroy(b.GetSceneObject());
        // Steps once after Destroy, so that both agents are gone before the next round makes its
        // own A and B.
        game.Step(1);
    }
}

TEST_F(NavScene, AgentsLeaveADisabledSurfaceAndJoinItAgain) {
    Build();
    engine::NavMeshAgent& agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent.SetDestination({4, 0, 4}));
    surface->SetEnabled(false);
    // No step is needed: the agent is off as soon as the surface is disabled, and AgentCount below
    // shows it back as soon as the surface is enabled.
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({4, 0, 4}));
    game.Step(5);
    surface->SetEnabled(true);
    EXPECT_EQ(surface->AgentCount(), 1);
    EXPECT_TRUE(agent.SetDestination({4, 0, 4}));
    EXPECT_TRUE(game.StepUntil([&] { return Arrived(agent); }, 500));
}

TEST_F(NavScene, ABuildWithNothingWalkableIsEmpty) {
    Scene().Destroy(*Scene().Find("Floor"));
    game.Step(1);
    // Having nothing to walk on counts as Empty, not as Failed, and leaves no surface.
    EXPECT_EQ(surface->Build(), engine::NavigationSurface::BuildResult::Empty);
    EXPECT_FALSE(surface->HasNavMesh());
}

TEST_F(NavScene, AnOversizedBuildFailsWithAReasonAndKeepsTheOldSurface) {
    Build();
    // From the floor's edge at -10 to the street's at 10005 is 10015 m, which makes 50075 cells of
    // 0.2 m; the floor's 20 m of depth make the 100.
    Box("Street", {10000, -0.5f, 0}, {10, 1, 10});
    EXPECT_EQ(surface->Build(), engine::NavigationSurface::BuildResult::Failed);
    EXPECT_TRUE(game.Log().Contains(
        engine::LogLevel::Error,
        "Navigation surface 'Surface' could not be built: the geometry spans 50075 x "
        "100 cells, more than a surface can take"));
    EXPECT_TRUE(surface->HasNavMesh());
    EXPECT_EQ(surface->BuildCount(), 1);
}

TEST_F(NavScene, SamplePositionFindsTheNearestSurfacePointWithinReach) {
    Build();
    const auto near = surface->SamplePosition({1, 0.4f, 1}, 1);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->y, 0, 0.06f);
    EXPECT_FALSE(surface->SamplePosition({1, 5, 1}, 1));
    // A negative reach finds nothing, even for a point on the floor.
    EXPECT_FALSE(surface->SamplePosition({0, 0, 0}, -1));
}

}  // namespace
}  // namespace nav_test
