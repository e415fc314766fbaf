// Graphic: a widget that draws (images, texts). Its colour is multiplied by a tint that
// selectables set for hover, press and disabled, and by the alpha of the canvas groups
// above it. A graphic that is a raycast target catches the pointer over its rectangle,
// even where it is transparent (a clear backdrop still blocks what is behind it).
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class UiDrawList;

// Where a graphic is drawn this frame.
struct GraphicContext {
    RectPlacement placement;         // its rectangle in canvas space
    UiRect clip = noUiClip;          // [canvas units]
    float alpha = 1.0f;              // of the canvas groups above it
    float textPixelsPerUnit = 1.0f;  // pixels a canvas unit covers, for sharp text
};

class Graphic : public Component {
public:
    // RGBA [0..1]; the alpha multiplies with the groups' alpha.
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // Set by a selectable for its state [RGBA 0..1, default white].
    const glm::vec4& Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }
    // Catches the pointer over its rectangle [default true].
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Adds its quads for this frame.
    virtual void BuildQuads(UiDrawList& out, const GraphicContext& at) = 0;

protected:
    glm::vec4 DrawColor(float groupAlpha) const {
        glm::vec4 drawn = color * tint;
        drawn.a *= groupAlpha;
        return drawn;
    }

private:
    glm::vec4 color{1.0f};
    glm::vec4 tint{1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
