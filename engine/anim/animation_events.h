// AnimationEvents: the receiver of clip events on an animated object. The object's own
// behaviours subscribe to event names ("OnPick"); the Animator on the same object raises
// every event its clips pass. A subscription ends with the returned Subscription, so a
// destroyed behaviour never hears one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace engine {

class AnimationClip;

// What a handler is told; valid for the call only.
struct AnimationEvent {
    std::string_view handler;  // the event's name in its clip
    float time;                // [s] its time in the clip
    const AnimationClip* clip;
    std::string_view stateName;
};

class AnimationEvents : public Component {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    [[nodiscard]] Subscription Subscribe(std::string_view handler, Handler call);
    // Calls every handler of the event's name; false when there is none.
    bool Raise(const AnimationEvent& event) const;

private:
    struct Channel {
        std::string name;
        std::unique_ptr<Event<const AnimationEvent&>> event;
    };
    std::vector<Channel> channels;
};

}  // namespace engine
