/*
 * Holds two replaceable callbacks in function-local statics and asks them afresh on each query,
 * caching no answer.
 */
#include "game/ui/action_blocking.h"

#include <utility>

namespace game {
namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

std::function<bool()>& StoreSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool ActionBlocking::IsUIBlockingActions() {
    const std::function<bool()>& source = Source();
    const std::function<bool()>& store = StoreSource();
    // An empty source counts as not blocking, and the store's is not asked once the first has said
    // yes.
    return (source && source()) || (store && store());
}

void ActionBlocking::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

void ActionBlocking::SetStoreSource(std::function<bool()> source) {
    StoreSource() = std::move(source);
}

}  // namespace game
