/*
 * Converts between world, viewport and screen points for the view a camera shows, and keeps the
 * camera in the render registry while it is enabled. The conversions start from View(), which
 * returns either the camera's own pose and lens or the view CameraBrain last stored in it. Screen
 * conversions go through the viewport ones, so the downward y axis is handled only there.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_registry.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"

namespace engine {

glm::mat4 ViewMatrixOf(const CameraView& view) {
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), view.position) * glm::mat4_cast(view.rotation);
    // Scene cameras look along +Z, GL's along -Z: mirroring z maps one onto the other
    // and keeps +X right and +Y up on screen.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The inverse of the pose brings the world into the camera's frame; the flip comes after it. A
    // point 5 m ahead has z = 5 in that frame and ends at z = -5.
    return flipZ * glm::inverse(pose);
}

Camera::~Camera() {
    // Leaves the registry here as well as in OnDisable, so that Main() cannot meet a destroyed
    // camera.
    RenderRegistry::Instance().cameras.Remove(*this);
}

Camera* Camera::Main() {
    for (Camera* camera : RenderRegistry::Instance().cameras.Items()) {
        // Cameras start out marked main, so with several enabled the first in the registry's list
        // wins unless the others are unmarked.
        if (camera->main)
            return camera;
    }
    return nullptr;
}

void Camera::SetFieldOfView(const float degrees) {
    fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(const float distance) {
    // A distance out of range is ignored, not clamped, which makes the order of calls matter: from
    // the default 0.1 and 500, moving to 600 and 1000 needs the far plane set first.
    if (distance > 0.0f && distance < farClip)
        nearClip = distance;
}

void Camera::SetFarClipPlane(const float distance) {
    if (distance > nearClip)
        farClip = distance;
}

CameraView Camera::OwnView() const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), fieldOfView};
}

CameraView Camera::View() const {
    return viewOverridden ? overriddenView : OwnView();
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    return float(PixelWidth()) / float(PixelHeight());
}

glm::mat4 Camera::ViewMatrix() const {
    return ViewMatrixOf(View());
}

glm::mat4 Camera::ProjectionMatrix(const float aspect) const {
    // The lens comes from the view as drawn, so a virtual camera can zoom; the clipping distances
    // stay this camera's own.
    return glm::perspective(glm::radians(View().fieldOfView), aspect > 0.0f ? aspect : 1.0f,
                            nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const CameraView view = View();
    const glm::vec4 clip = ProjectionMatrix(Aspect()) * ViewMatrixOf(view) * glm::vec4(world, 1.0f);
    const float depth =
        glm::dot(world - view.position, view.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    // Behind the eye w is negative; dividing by |w| keeps the side of the screen it lies on.
    const float w = std::abs(clip.w) > 1e-12f ? std::abs(clip.w) : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Clip space runs from -1 to 1 with y upwards, the viewport from 0 to 1 with y downwards: a y
    // of 1 becomes 0, the top edge.
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const CameraView view = View();
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 forward = view.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // The ray meets the plane at depth z in front of the eye.
    const float along = glm::dot(ray.direction, forward);
    // The ray starts on the near plane, not at the eye, so that stretch is taken off the depth. In
    // the centre of the view with near 0.1, a depth of 10 leaves 9.9 to go along the ray.
    const float fromOrigin = glm::dot(ray.origin - view.position, forward);
    return ray.GetPoint((screen.z - fromOrigin) / along);
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const CameraView view = View();
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    // A point on the plane 1 m in front of the eye, where half the view is tan(fov / 2) high. As
    // its z is 1, multiplying it by the near distance puts it exactly on the near plane.
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                          (1.0f - viewport.y * 2.0f) * tanHalf, 1.0f);
    const glm::vec3 direction = glm::normalize(view.rotation * local);
    const glm::vec3 origin = view.position + view.rotation * (local * nearClip);
    return {origin, direction};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(screen / glm::vec2(float(PixelWidth()), float(PixelHeight())));
}

void Camera::OnEnable() {
    RenderRegistry::Instance().cameras.Add(*this);
}

void Camera::OnDisable() {
    RenderRegistry::Instance().cameras.Remove(*this);
}

}  // namespace engine
