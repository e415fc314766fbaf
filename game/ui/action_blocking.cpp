#include "game/ui/action_blocking.h"

#include <utility>

namespace game {
namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool ActionBlocking::IsUIBlockingActions() {
    const std::function<bool()>& source = Source();
    return source && source();
}

void ActionBlocking::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

}  // namespace game
