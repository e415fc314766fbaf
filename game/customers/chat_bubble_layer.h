// ChatBubbleLayer: makes the customers' chat bubbles on the HUD canvas, each as the
// canvas's first child so that every other HUD element draws over it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/customers/chat_bubbles.h"

namespace engine {
class Canvas;
}

namespace game {

class ChatBubbleLayer : public engine::Component, public IChatBubbles {
public:
    // The bubbles' size [canvas units] and text size.
    static constexpr float width = 420.0f;
    static constexpr float height = 96.0f;
    static constexpr float textSize = 26.0f;

    void SetCanvas(engine::Canvas& canvas) { target = &canvas; }

    engine::Ref<ChatBubble> ShowChatBubble(std::string_view chat,
                                           engine::Transform& speaker) override;

private:
    engine::Ref<engine::Canvas> target;
};

}  // namespace game
