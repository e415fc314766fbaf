/*
 * Tests the conversions between screen and world, and how virtual cameras take control of the main
 * one. The fixture wires a scene, a frame loop and a renderer with a null backend, so no graphics
 * device is needed. Conversion tests query the camera directly, while the virtual camera tests
 * first run frames, during which the renderer's brain picks a live camera and blends towards it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and screen size are static, so they are set afresh here; the pixel values in the
        // tests assume 1280 by 720.
        Time::Reset();
        Screen::SetSize(1280, 720);
        SceneObject& object = scene.CreateObject("Main Camera");
        object.GetTransform().SetPosition({1.0f, 2.0f, -3.0f});
        object.GetTransform().SetEulerAngles({10.0f, 30.0f, 0.0f});
        camera = &object.AddComponent<Camera>();
    }
    void Frames(const int count, const float seconds = 0.05f) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame(seconds);
    }
    VirtualCamera& AddVirtualCamera(const char* name, const glm::vec3& position,
                                    const int priority) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        VirtualCamera& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.SetPriority(priority);
        return virtualCamera;
    }

    Scene scene;
    // The loop refers to the scene and the renderer to the loop, so this order of declaration
    // matters both for construction and for the reverse order of destruction.
    FrameLoop loop{scene};
    Renderer renderer{loop, std::make_unique<NullBackend>()};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    const glm::vec2 points[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 600}, {1200, 50}};
    for (const glm::vec2 point : points) {
        const Ray ray = camera->ScreenPointToRay(point);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 world = ray.GetPoint(7.5f);
        // The z of a screen point carries its depth, which lets ScreenToWorldPoint find the same
        // world point again.
        const glm::vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, point.x, 0.01f);
        EXPECT_NEAR(back.y, point.y, 0.01f);
        ExpectNear(camera->ScreenToWorldPoint(back), world);
    }
}

TEST_F(CameraTest, ScreenIsSeenWithRightToTheRightAndUpAtTheTop) {
    camera->GetTransform().SetPosition({0, 0, 0});
    // The identity rotation, with w given first: the camera looks along +Z.
    camera->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {640, 360, 5});
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 640.0f);
    // Screen y grows downwards, so a point above the centre has a smaller y than 360.
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, 5}).y, 360.0f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z,
              0.0f);  // behind: a bubble there stays hidden
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f}).direction, {0, 0, 1});
    // Rays start on the near plane, not at the camera's own position.
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f}).origin, {0, 0, camera->NearClipPlane()});
}

TEST_F(CameraTest, TheHighestPriorityVirtualCameraTakesOverAndRaysFollowIt) {
    AddVirtualCamera("Low", {10, 0, 0}, 5);
    // Priority 20 beats 5, and the first frame already shows its position without a blend.
    VirtualCamera& high = AddVirtualCamera("High", {0, 10, 0}, 20);
    Frames(1);
    ExpectNear(camera->View().position, {0, 10, 0});

    // Blends over about half a second, then sits on the remaining one.
    high.GetSceneObject().SetActive(false);
    Frames(5);  // 0.25 s
    const glm::vec3 halfway = camera->View().position;
    EXPECT_GT(halfway.x, 1.0f);
    EXPECT_LT(halfway.x, 9.0f);
    EXPECT_TRUE(renderer.Brain().IsBlending());
    // Eleven frames of 0.05 s make 0.55 s in all, just past the end of the blend.
    Frames(6);
    ExpectNear(camera->View().position, {10, 0, 0});
    // The centre ray starts 0.1 ahead of the camera along +Z, at the near plane.
    ExpectNear(camera->ScreenPointToRay({640, 360}).origin,
               glm::vec3(10, 0, 0) + glm::vec3(0, 0, 0.1f));
}

TEST_F(CameraTest, AmongEqualPrioritiesTheLastEnabledWinsAndWithNoneTheCameraReturnsHome) {
    VirtualCamera& first = AddVirtualCamera("First", {5, 0, 0}, 10);
    VirtualCamera& second = AddVirtualCamera("Second", {-5, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(renderer.Brain().Live(), &second);
    // Switching the object off and on makes it the most recently enabled of the two, so it wins
    // the tie that second held.
    first.GetSceneObject().SetActive(false);
    first.GetSceneObject().SetActive(true);
    // Twenty frames last one second, enough for the blend to finish before the position is
    // checked.
    Frames(20);
    EXPECT_EQ(renderer.Brain().Live(), &first);
    ExpectNear(camera->View().position, {5, 0, 0});

    first.SetEnabled(false);
    second.SetEnabled(false);
    // With no virtual camera left, the view blends back to the position SetUp gave the camera.
    Frames(20);
    EXPECT_EQ(renderer.Brain().Live(), nullptr);
    ExpectNear(camera->View().position, {1, 2, -3});
}

}  // namespace
}  // namespace engine
