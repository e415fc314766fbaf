/*
 * Builds the single quad that an image adds to the draw list. DrawnRect fits the rectangle to the
 * sprite's proportions, then the fill is applied: horizontal and vertical fills shorten the quad
 * and its uv range here, while a radial fill travels with the quad for the shader to cut.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Cuts a bar fill into the quad itself, so that the sprite is revealed, not squeezed.
void CutLinearFill(UiQuad& quad, const UiFill& fill) {
    // With x from 0 to 200, uv from 0 to 1 and amount 0.25, origin Left gives x 0 to 50 and uv 0
    // to 0.25; Right gives x 150 to 200 and uv 0.75 to 1.
    const float amount = fill.amount;
    const glm::vec2 size = quad.rect.Size();
    const glm::vec2 uvSize = quad.uvMax - quad.uvMin;
    // The origin only picks the end that stays fixed, and the method picks the axis: a horizontal
    // fill with origin Bottom acts like Left.
    switch (fill.origin) {
        case UiFill::Origin::Left:
        case UiFill::Origin::Bottom:
            if (fill.method == UiFill::Method::Horizontal) {
                quad.rect.max.x = quad.rect.min.x + size.x * amount;
                quad.uvMax.x = quad.uvMin.x + uvSize.x * amount;
            } else {
                quad.rect.max.y = quad.rect.min.y + size.y * amount;
                // Texture rows run from the top, canvas y from the bottom.
                quad.uvMin.y = quad.uvMax.y - uvSize.y * amount;
            }
            break;
        case UiFill::Origin::Right:
        case UiFill::Origin::Top:
            if (fill.method == UiFill::Method::Horizontal) {
                quad.rect.min.x = quad.rect.max.x - size.x * amount;
                quad.uvMin.x = quad.uvMax.x - uvSize.x * amount;
            } else {
                quad.rect.min.y = quad.rect.max.y - size.y * amount;
                quad.uvMax.y = quad.uvMin.y + uvSize.y * amount;
            }
            break;
    }
}

}  // namespace

void UiImage::SetCornerRadius(const float radius) {
    // std::max(NaN, 0.0f) returns NaN, so NaN is turned away first and the old value stays.
    if (!std::isnan(radius))
        cornerRadius = std::max(radius, 0.0f);
}

void UiImage::SetBorderWidth(const float width) {
    if (!std::isnan(width))
        borderWidth = std::max(width, 0.0f);
}

void UiImage::SetFillAmount(const float amount) {
    if (!std::isnan(amount))
        fill.amount = std::clamp(amount, 0.0f, 1.0f);
}

UiRect UiImage::DrawnRect(const UiRect& rect) const {
    if (!preserveAspect || !sprite)
        return rect;
    const float aspect = sprite.Aspect();
    glm::vec2 size = rect.Size();
    // A rectangle too wide for the sprite loses width, otherwise it loses height: 200 by 100 with
    // aspect 1 becomes 100 by 100. The 1e-6 floors avoid a division by zero.
    if (size.x / std::max(size.y, 1e-6f) > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / std::max(aspect, 1e-6f);
    }
    const glm::vec2 min = rect.Center() - size * 0.5f;
    return {min, min + size};
}

void UiImage::BuildQuads(UiDrawList& out, const GraphicContext& at) {
    // The smaller axis scale counts, without its sign, so a mirrored widget gets no negative
    // radius: scale (2, -1) gives 1.
    const float unitScale =
        std::min(std::abs(at.placement.scale.x), std::abs(at.placement.scale.y));
    UiQuad quad;
    quad.rect = DrawnRect(at.placement.CanvasRect());
    quad.color = DrawColor(at.alpha);
    quad.clip = at.clip;
    quad.cornerRadius = cornerRadius * unitScale;
    quad.borderWidth = borderWidth * unitScale;
    if (sprite) {
        quad.source = UiQuad::Source::Texture;
        quad.uvMin = sprite.uvMin;
        quad.uvMax = sprite.uvMax;
    }

    if (fill.method == UiFill::Method::Horizontal || fill.method == UiFill::Method::Vertical) {
        if (fill.amount <= 0.0f)
            return;
        CutLinearFill(quad, fill);
    } else if (fill.method == UiFill::Method::Radial360) {
        if (fill.amount <= 0.0f)
            return;
        // The rectangle stays whole, because the sweep is measured around the centre of the full
        // quad.
        quad.fill = fill;
    }
    out.AddQuad(quad, nullptr, sprite.texture);
}

}  // namespace engine
