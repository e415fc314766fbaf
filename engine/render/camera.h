// Camera: the eye the scene is drawn from. It looks along its object's +Z with +Y up and
// +X to the right. While a virtual camera is live the main camera shows that camera's
// view instead of its own (see virtual_camera.h); every conversion below uses the view
// as drawn, so a ray through the pointer always starts where the player sees from.
//
// Screen points are pixels from the top-left corner of the screen, +y downwards (as the
// pointer reports them); viewport points are the same divided by the screen size (0..1).
// A screen point's z is its distance in front of the camera [m]; negative means behind.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/ray.h"
#include "engine/scene/component.h"

namespace engine {

// Where a camera looks from and with what lens.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical [degrees]
};

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    // The main camera: the first active camera marked main, else null.
    static Camera* Main();
    bool IsMain() const { return main; }
    void SetMain(bool value) { main = value; }

    // Vertical field of view of its own lens [degrees, clamped to 1..179; default 60].
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Clipping distances [m; default 0.1 and 500; near > 0, far > near].
    float NearClipPlane() const { return nearClip; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return farClip; }
    void SetFarClipPlane(float distance);
    // Layers it shows: bit n for layer n [default: all].
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }

    // The view as drawn: its own pose and lens, or a virtual camera's, or a blend of both.
    CameraView View() const;
    // Its own pose and lens (what it shows with no virtual camera live).
    CameraView OwnView() const;

    int PixelWidth() const;  // the screen's
    int PixelHeight() const;
    float Aspect() const;

    // World to GL eye space (the flip from the scene's left-handed frame happens here).
    glm::mat4 ViewMatrix() const;
    // Eye space to clip space for this aspect [width / height, > 0].
    glm::mat4 ProjectionMatrix(float aspect) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // A screen point with its distance in front of the camera (z) back to the world.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a screen point [pixels], direction unit length.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // The same through a viewport point ((0.5, 0.5) is the centre of the view).
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;

    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    float farClip = 500.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool main = true;
    bool viewOverridden = false;  // a virtual camera or a blend decides View()
    CameraView overriddenView;
};

// The GL eye-space matrix of a view: the inverse of its pose with z turned around.
glm::mat4 ViewMatrixOf(const CameraView& view);

}  // namespace engine
