// UiLayer: the interface in a running game's frame. In the Render phase, after the scene
// has been drawn (make it after the game's Renderer), it builds the frame's draw list and
// draws it over the picture, world canvases through the main camera. Headless it is
// given no renderer and draws nothing; layout and hit testing need no frame of it.
#pragma once

#include <memory>

#include "engine/scene/event.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class FrameLoop;
class UiRenderer;

class UiLayer {
public:
    // renderer: null headless.
    UiLayer(FrameLoop& loop, std::unique_ptr<UiRenderer> renderer);
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // What the last frame drew.
    const UiDrawList& LastDrawList() const { return list; }
    UiRenderer* Renderer() const { return renderer.get(); }

private:
    void Render();

    std::unique_ptr<UiRenderer> renderer;
    UiDrawList list;
    Subscription work;
};

}  // namespace engine
