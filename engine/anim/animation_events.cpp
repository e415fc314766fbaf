/*
 * Keeps one event channel per handler name, made at its first subscription and found by a linear
 * scan, and passes a raised clip event to the channel of that name.
 */
#include "engine/anim/animation_events.h"

#include <utility>

namespace engine {

Subscription AnimationEvents::Subscribe(const std::string_view handler, Handler call) {
    for (Channel& channel : channels) {
        if (channel.name == handler)
            return channel.event->Subscribe(std::move(call));
    }
    channels.push_back(
        Channel{std::string(handler), std::make_unique<Event<const AnimationEvent&>>()});
    return channels.back().event->Subscribe(std::move(call));
}

bool AnimationEvents::Raise(const AnimationEvent& event) const {
    for (const Channel& channel : channels) {
        // Channels outlive their subscribers, so an emptied one must count as unheard.
        if (channel.name == event.handler && channel.event->HasSubscribers()) {
            channel.event->Raise(event);
            return true;
        }
    }
    return false;
}

}  // namespace engine
