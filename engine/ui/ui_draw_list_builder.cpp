#include "engine/ui/ui_draw_list_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widget_tree.h"

namespace engine {
namespace {

void DrawWidget(UiDrawList& out, const WidgetVisit& at, const float textPixelsPerUnit) {
    const auto& components = at.object.Components();
    // By index: a graphic's layout may not add components, but a tint refresh must not
    // be skipped if one did.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* selectable = dynamic_cast<Selectable*>(components[i].get())) {
            if (selectable->IsActiveAndEnabled())
                selectable->RefreshTint(at.interactable);
        }
    }
    GraphicContext context;
    context.placement = at.placement;
    context.clip = at.clip;
    context.alpha = at.alpha;
    context.textPixelsPerUnit = textPixelsPerUnit;
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic && graphic->IsActiveAndEnabled())
            graphic->BuildQuads(out, context);
    }
}

}  // namespace

void BuildUiDrawList(UiDrawList& out) {
    out.Clear();
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        UiDrawList::Pass pass;
        pass.worldSpace = canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace;
        pass.canvasSize = canvas->Size();
        pass.scaleFactor = canvas->ScaleFactor();
        pass.canvasToWorld = canvas->CanvasToWorldMatrix();
        out.BeginPass(pass);
        const float textPixels = canvas->TextPixelsPerUnit();
        WalkWidgets(*canvas, [&](const WidgetVisit& at) { DrawWidget(out, at, textPixels); });
    }
}

}  // namespace engine
