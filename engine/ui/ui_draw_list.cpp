/*
 * Gathers quads and merges neighbours into batches. BeginPass opens a pass; AddQuad then extends
 * the last batch if Fits allows it, or starts a new one. Only the last batch can grow, so drawing
 * order is kept and the quads of a batch lie in one unbroken run.
 */
#include "engine/ui/ui_draw_list.h"

namespace engine {

void UiDrawList::Clear() {
    passes.clear();
    batches.clear();
    quads.clear();
}

void UiDrawList::BeginPass(const Pass& pass) {
    passes.push_back(pass);
}

// A batch has one slot for an atlas and one for a texture, and an empty slot fits whatever comes.
// Solid, atlas and texture quads can therefore share a batch, while a second atlas or a second
// texture needs a new one.
bool UiDrawList::Fits(const Batch& batch, const UiQuad& quad, const GlyphAtlas* atlas,
                      const Texture* texture) const {
    if (batch.pass != static_cast<int>(passes.size()) - 1)
        return false;
    switch (quad.source) {
        case UiQuad::Source::Solid:
            return true;
        case UiQuad::Source::Atlas:
            return batch.atlas == nullptr || batch.atlas == atlas;
        case UiQuad::Source::Texture:
            return batch.texture == nullptr || batch.texture.get() == texture;
    }
    return false;
}

void UiDrawList::AddQuad(const UiQuad& quad, GlyphAtlas* atlas,
                         const std::shared_ptr<const Texture>& texture) {
    if (quad.color.a <= 0.0f || !quad.rect.Overlaps(quad.clip))
        return;
    if (quad.source == UiQuad::Source::Atlas && atlas == nullptr)
        return;
    if (quad.source == UiQuad::Source::Texture && texture == nullptr)
        return;
    if (passes.empty())
        passes.emplace_back();

    if (batches.empty() || !Fits(batches.back(), quad, atlas, texture.get())) {
        Batch batch;
        batch.pass = static_cast<int>(passes.size()) - 1;
        batch.firstQuad = static_cast<int>(quads.size());
        batches.push_back(std::move(batch));
    }
    Batch& batch = batches.back();
    if (quad.source == UiQuad::Source::Atlas)
        batch.atlas = atlas;
    if (quad.source == UiQuad::Source::Texture && !batch.texture)
        batch.texture = texture;
    ++batch.quadCount;
    quads.push_back(quad);
}

}  // namespace engine
