// ActionBlocking: whether a window of the interface blocks the actions of the store
// (the settings window while it is open, the end-of-day summary). Each has its source;
// until one is linked here nothing blocks.
#pragma once

#include <functional>

namespace game {

class ActionBlocking {
public:
    // Whether a window blocks the actions now.
    static bool IsUIBlockingActions();
    // Where the answer comes from (empty: nothing blocks).
    static void SetSource(std::function<bool()> source);
    // The store's own answer, beside the window's (empty: the store blocks nothing).
    static void SetStoreSource(std::function<bool()> source);
};

}  // namespace game
