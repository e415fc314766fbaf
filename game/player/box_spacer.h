// BoxSpacer: where the boxes of a restored store go, so that none starts inside another.
// Boxes saved on top of each other would otherwise all join the physics world at once in
// one spot, and the pairs between them grow with the square of their number. A box whose
// saved place is free keeps it exactly; one that would overlap a box placed before it goes,
// upright, to the nearest free spot on the floor (a lattice of its own footprint around the
// saved place, inside the store when its area is known, clear of the furniture), and once
// that floor is full, to the nearest free spot one box height up, and so on.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/bounds.h"

namespace game {

class BoxSpacer {
public:
    struct Placed {
        glm::vec3 position{0.0f};  // the box's pivot, the middle of its bottom face [m]
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool moved = false;  // false: the saved place, untouched
    };

    // area: the store's inside [m], or none to search without walls; floorY: the floor's
    // height [m].
    explicit BoxSpacer(std::optional<engine::Bounds> area, float floorY = 0.0f);

    // Places a box of this collider size [m] (pivot at its bottom centre) saved at position
    // with rotation (finite values only), and remembers it as taken.
    Placed Place(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& size);
    // Where a piece of furniture stands [m]: boxes set apart keep out of it. A box saved there
    // stays, since boxes lie on and in shelves.
    void Block(const engine::Bounds& furniture);

private:
    using Cells = std::unordered_map<std::int64_t, std::vector<std::uint32_t>>;
    struct Resume {
        int layer = 0;
        int ring = 0;
        int index = 0;  // within the ring
    };

    static bool Free(const engine::Bounds& box, const std::vector<engine::Bounds>& placed,
                     const Cells& byCell);
    static void Add(const engine::Bounds& box, std::vector<engine::Bounds>& placed, Cells& byCell);
    bool Inside(const engine::Bounds& box) const;
    std::optional<glm::vec3> Search(const glm::vec3& from, const glm::vec3& size);
    static std::int64_t CellKey(std::int64_t x, std::int64_t z);
    static std::int64_t Cell(float coordinate);

    std::optional<engine::Bounds> area;
    float floorY;
    std::vector<engine::Bounds> taken;    // by boxes
    Cells cells;                          // indices into taken, by floor cell
    std::vector<engine::Bounds> blocked;  // by furniture
    Cells blockedCells;
    // Per lattice (its anchor and box size): where the last search found room. Places are
    // only ever taken, so everything searched before it is still full.
    std::unordered_map<std::uint64_t, Resume> resumeAt;
};

}  // namespace game
