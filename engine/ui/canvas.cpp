/*
 * Works out a canvas's scale, size and coordinate conversions, and keeps the registry of enabled
 * canvases. In screen space, sizes and conversions derive from the current screen size through
 * ScaleFactor and are computed on each call, so a resized window needs no update step. In world
 * space the scale is 1 and the RectTransform gives the size. OnEnable and OnDisable maintain the
 * registry that ActiveRootCanvases filters and sorts.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Enabled canvases; each removes itself when disabled, which always comes before it goes.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
unsigned long long nextSequence = 0;

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

void Canvas::SetReferenceResolution(const glm::vec2 resolution) {
    // Both sides must be positive because ScaleFactorFor divides by them; otherwise, and for NaN,
    // the old resolution stays.
    if (resolution.x > 0.0f && resolution.y > 0.0f)
        referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(const float value) {
    if (!std::isnan(value))
        match = std::clamp(value, 0.0f, 1.0f);
}

void Canvas::SetWorldPixelsPerUnit(const float pixels) {
    if (pixels > 0.0f)
        worldPixelsPerUnit = pixels;
}

float Canvas::ScaleFactorFor(const glm::vec2 screen, const glm::vec2 reference, const float match) {
    // A screen without area has no usable logarithm, and scale 1 keeps the divisions by the scale
    // valid.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
    const float widthLog = std::log2(screen.x / reference.x);
    const float heightLog = std::log2(screen.y / reference.y);
    // For 2560 x 1080 against 1920 x 1080 at match 0.5, the logs are 0.415 and 0, so the scale is
    // 2^0.2075, about 1.155, and Size gives about 2217 x 935.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace)
        return 1.0f;
    return ScaleFactorFor(ScreenSize(), referenceResolution, match);
}

glm::vec2 Canvas::Size() const {
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
        return rect ? rect->SizeDelta() : glm::vec2(100.0f);
    }
    return ScreenSize() / ScaleFactor();
}

RectPlacement Canvas::RootPlacement() const {
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
        // The engine:: qualifier is needed: the member of the same name hides the free function.
        return engine::RootPlacement(Size(), rect ? rect->Pivot() : glm::vec2(0.5f));
    }
    return engine::RootPlacement(Size(), glm::vec2(0.5f));
}

float Canvas::TextPixelsPerUnit() const {
    return renderMode == RenderMode::WorldSpace ? worldPixelsPerUnit : ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2 canvasPoint) const {
    const float scale = ScaleFactor();
    // Canvas y runs up from the bottom and screen y down from the top. At scale 2 on a screen 1080
    // high, canvas y 100 becomes 1080 - 200 = 880.
    return {canvasPoint.x * scale, ScreenSize().y - canvasPoint.y * scale};
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2 screenPoint) const {
    const float scale = ScaleFactor();
    return {screenPoint.x / scale, (ScreenSize().y - screenPoint.y) / scale};
}

glm::mat4 Canvas::CanvasToWorldMatrix() const {
    if (renderMode == RenderMode::ScreenSpace)
        return glm::mat4(1.0f);
    // Canvas space starts at the rectangle's bottom-left corner; the Transform's origin is
    // the pivot.
    const glm::vec2 pivotOffset = RootPlacement().pivotPosition;
    // The translation applies first and brings the pivot to the origin, so the Transform turns and
    // scales the canvas about its pivot.
    return GetTransform().LocalToWorldMatrix() *
           glm::translate(glm::mat4(1.0f), glm::vec3(-pivotOffset, 0.0f));
}

bool Canvas::IsRoot() const {
    for (const Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetSceneObject().GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Registry()) {
        if (canvas->IsRoot())
            roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder)
            return a->sortOrder < b->sortOrder;
        return a->enableSequence < b->enableSequence;
    });
    return roots;
}

void Canvas::OnCreate() {
    RectTransform::Of(GetSceneObject());
}

void Canvas::OnEnable() {
    // A new number on each enable puts a re-enabled canvas above the others of equal sort order.
    enableSequence = ++nextSequence;
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace engine
