// Canvas: the root of a widget tree. A screen-space canvas covers the screen and scales
// with it from a reference resolution of 1920 x 1080, blending between matching the width
// and matching the height (0.5: halfway in logarithmic scale, so 1280 x 720 and every
// other 16:9 size show the same layout, and wider or taller screens stay balanced). A
// world-space canvas is a flat rectangle of its own size in its object's local XY plane
// (monitors, the roof title, price tags), placed by its Transform; those are drawn but
// take no pointer events. Canvases draw in sort order (higher on top), equal orders in
// the order they were enabled. A canvas inside another canvas's tree is an ordinary part
// of that tree.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_placement.h"

namespace engine {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

    // Screen space: the resolution the layout is made for [canvas units; default 1920 x 1080].
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 matches the width, 1 the height [0..1; default 0.5].
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    // World space: pixels per canvas unit that text is rasterised at [> 0; default 1], for
    // canvases whose Transform scales them down to metres.
    float WorldPixelsPerUnit() const { return worldPixelsPerUnit; }
    void SetWorldPixelsPerUnit(float pixels);

    // Screen pixels per canvas unit (1 for world space).
    float ScaleFactor() const;
    // Its size [canvas units]: the screen divided by the scale, or its RectTransform's size.
    glm::vec2 Size() const;
    // Where its own rectangle sits: bottom-left corner at the canvas origin.
    RectPlacement RootPlacement() const;
    // Pixels a canvas unit covers when text is set: the scale factor or WorldPixelsPerUnit.
    float TextPixelsPerUnit() const;

    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    // Canvas space [canvas units, z = 0] to the world (world space: through its Transform).
    glm::mat4 CanvasToWorldMatrix() const;

    // No canvas above it in the hierarchy.
    bool IsRoot() const;
    // The active, enabled root canvases in drawing order.
    static std::vector<Canvas*> ActiveRootCanvases();

    // The scale factor for a screen [px, > 0], a reference resolution and a match [0..1].
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);

    // Makes sure its object has a RectTransform (the root of the widget tree).
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortOrder = 0;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float match = 0.5f;
    float worldPixelsPerUnit = 1.0f;
    unsigned long long enableSequence = 0;
};

}  // namespace engine
