// Finding components by type over any walk of components (an object's tree, the whole
// scene). A walk calls its visitor on each component until the visitor returns false.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Component;

using ComponentVisitor = std::function<bool(Component&)>;

// The first component of type T the walk meets, or null.
template <class T, class Walk>
T* FirstOfType(const Walk& walk) {
    T* found = nullptr;
    walk([&found](Component& component) {
        found = dynamic_cast<T*>(&component);
        return found == nullptr;
    });
    return found;
}

// Every component of type T the walk meets, in its order.
template <class T, class Walk>
std::vector<T*> AllOfType(const Walk& walk) {
    std::vector<T*> found;
    walk([&found](Component& component) {
        if (auto* match = dynamic_cast<T*>(&component))
            found.push_back(match);
        return true;
    });
    return found;
}

}  // namespace engine
