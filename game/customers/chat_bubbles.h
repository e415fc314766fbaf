// IChatBubbles: what shows a line over a speaker's head (the HUD's bubble layer).
#pragma once

#include <string_view>

#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

namespace game {

class ChatBubble;

class IChatBubbles {
public:
    virtual ~IChatBubbles() = default;
    // A new bubble showing chat over speaker, drawn behind the rest of the HUD; it removes
    // itself after its show time.
    virtual engine::Ref<ChatBubble> ShowChatBubble(std::string_view chat,
                                                   engine::Transform& speaker) = 0;
};

}  // namespace game
