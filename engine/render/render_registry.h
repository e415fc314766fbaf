// RenderRegistry: every renderer, light and camera that is active and enabled, so that a
// frame is gathered without searching the scene. Components add themselves when enabled
// and remove themselves when disabled or destroyed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;
class SpriteRenderer;
class WorldText;
class Light;
class Camera;
class VirtualCamera;

// A list with O(1) removal: each member keeps its slot (-1 while not listed). Order is
// not kept.
template <class T>
class Roster {
public:
    void Add(T& item, int& slot) {
        if (slot >= 0)
            return;
        slot = static_cast<int>(items.size());
        items.push_back(&item);
        slots.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0)
            return;
        const auto at = static_cast<std::size_t>(slot);
        items[at] = items.back();
        slots[at] = slots.back();
        *slots[at] = slot;
        items.pop_back();
        slots.pop_back();
        slot = -1;
    }
    const std::vector<T*>& Items() const { return items; }

private:
    std::vector<T*> items;
    std::vector<int*> slots;
};

// A list that keeps the order members joined in (cameras: the first one is the main one).
template <class T>
class OrderedList {
public:
    void Add(T& item) {
        if (std::find(items.begin(), items.end(), &item) == items.end())
            items.push_back(&item);
    }
    void Remove(T& item) { std::erase(items, &item); }
    const std::vector<T*>& Items() const { return items; }

private:
    std::vector<T*> items;
};

class RenderRegistry {
public:
    static RenderRegistry& Instance();

    Roster<MeshRenderer> meshRenderers;
    Roster<SpriteRenderer> spriteRenderers;
    Roster<WorldText> worldTexts;
    OrderedList<Light> lights;
    OrderedList<Camera> cameras;
    OrderedList<VirtualCamera> virtualCameras;

    // Counts enablings of virtual cameras: the latest of equal priority wins.
    std::uint64_t NextActivation() { return ++activations; }

private:
    std::uint64_t activations = 0;
};

}  // namespace engine
