// UiImage: the image widget — a flat colour or a sprite, with rounded corners for the
// interface's flat rounded look, an optional border-only band (rings, outlines), and a
// fill amount that shows part of it: horizontal and vertical fills cut the image (bars),
// the radial fill sweeps around its centre (the hold ring). Named UiImage because
// engine::Image is the in-memory picture.
#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

class UiImage : public Graphic {
public:
    UiImage() = default;
    explicit UiImage(const glm::vec4& color) { SetColor(color); }

    // Without a texture the image is its colour; with one the colour tints it.
    const UiSprite& Sprite() const { return sprite; }
    void SetSprite(UiSprite value) { sprite = std::move(value); }
    // Keeps the sprite's proportions, centred in the rectangle [default false].
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    // [canvas units, >= 0; limited to half the shorter side when drawn]
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float radius);
    // 0: filled; > 0: only a band this wide inside the edge [canvas units].
    float BorderWidth() const { return borderWidth; }
    void SetBorderWidth(float width);

    // --- fill (Method::None shows all of it) ---
    UiFill::Method FillMethod() const { return fill.method; }
    void SetFillMethod(UiFill::Method method) { fill.method = method; }
    float FillAmount() const { return fill.amount; }
    void SetFillAmount(float amount);  // [clamped to 0..1]
    UiFill::Origin FillOrigin() const { return fill.origin; }
    void SetFillOrigin(UiFill::Origin origin) { fill.origin = origin; }
    bool FillClockwise() const { return fill.clockwise; }
    void SetFillClockwise(bool clockwise) { fill.clockwise = clockwise; }

    void BuildQuads(UiDrawList& out, const GraphicContext& at) override;

private:
    UiRect DrawnRect(const UiRect& rect) const;

    UiSprite sprite;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    UiFill fill;
};

}  // namespace engine
