// ActionBlocking: whether a window of the interface blocks the actions of the store
// (the settings window while it is open). The store manager owns the answer; until it
// is linked here nothing blocks.
#pragma once

#include <functional>

namespace game {

class ActionBlocking {
public:
    // Whether a window blocks the actions now.
    static bool IsUIBlockingActions();
    // Where the answer comes from (empty: nothing blocks).
    static void SetSource(std::function<bool()> source);
};

}  // namespace game
