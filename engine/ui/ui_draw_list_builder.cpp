/*
 * Turns the active root canvases into a draw list: each canvas opens a pass, then a walk over its
 * widgets lets their graphics append quads. BeginPass has to come before the walk, because quads
 * go to the latest pass.
 */
#include "engine/ui/ui_draw_list_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widget_parts.h"
#include "engine/ui/widget_tree.h"

namespace engine {
namespace {

void DrawWidget(UiDrawList& out, const WidgetVisit& at, const float textPixelsPerUnit) {
    // Tints are refreshed ahead of the loop over the graphics, so that the quads built there can
    // already use them.
    for (Selectable* selectable : at.parts.selectables) {
        if (selectable->IsActiveAndEnabled())
            selectable->RefreshTint(at.interactable);
    }
    GraphicContext context;
    context.placement = at.placement;
    context.clip = at.clip;
    context.alpha = at.alpha;
    context.textPixelsPerUnit = textPixelsPerUnit;
    for (Graphic* graphic : at.parts.graphics) {
        if (graphic->IsActiveAndEnabled())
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
        // Read once per canvas, as the value is the same for each widget of the walk.
        const float textPixels = canvas->TextPixelsPerUnit();
        WalkWidgets(*canvas, [&](const WidgetVisit& at) { DrawWidget(out, at, textPixels); });
    }
}

}  // namespace engine
