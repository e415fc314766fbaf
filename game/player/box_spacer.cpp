#include "game/player/box_spacer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace game {
namespace {

constexpr float cellSize = 1.0f;  // [m]; boxes are smaller, so one covers at most four cells
// Boxes that merely touch (side by side, one on another) are not in each other.
constexpr float touching = 0.01f;  // [m]
// Between boxes set apart [m]: wider than the margins the physics world adds around each
// box, so that boxes set apart start with no pair between them at all.
constexpr float gap = 0.15f;
// Far more layers than a save can hold boxes for; past them a box keeps its saved place.
constexpr int maxLayers = 256;
// Cells far out are clamped, so that a far-flung saved place cannot overflow the keys.
constexpr std::int64_t maxCell = 1 << 28;

engine::Bounds BoundsAt(const glm::vec3& position, const glm::quat& rotation,
                        const glm::vec3& size) {
    const engine::Bounds local{{0.0f, size.y * 0.5f, 0.0f}, size * 0.5f};
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    engine::Bounds world = local.Transformed(pose);
    world.extents = glm::max(world.extents - glm::vec3(touching), glm::vec3(0.0f));
    return world;
}

bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    const glm::vec3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y &&
           aMin.z < bMax.z && bMin.z < aMax.z;
}

std::uint64_t LatticeKey(std::int64_t i, std::int64_t j, const glm::vec3& size) {
    std::uint64_t key = std::hash<std::int64_t>{}(i);
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(std::lround(size.x * 1000.0f)),
          static_cast<std::uint64_t>(std::lround(size.y * 1000.0f)),
          static_cast<std::uint64_t>(std::lround(size.z * 1000.0f))})
        key = key * 1000003u ^ part;
    return key;
}

// Point `index` (0 .. 8·ring − 1) of the square ring `ring` lattice steps around the centre:
// the near row, the far row, then the two sides.
glm::ivec2 RingPoint(const int ring, const int index) {
    if (ring == 0)
        return {0, 0};
    const int side = 2 * ring + 1;
    if (index < side)
        return {index - ring, -ring};
    if (index < 2 * side)
        return {index - side - ring, ring};
    const int rest = index - 2 * side;  // 0 .. 2·(2·ring − 1) − 1
    const int row = rest / 2 - ring + 1;
    return {rest % 2 == 0 ? -ring : ring, row};
}

}  // namespace

BoxSpacer::BoxSpacer(std::optional<engine::Bounds> area, const float floorY)
    : area(area), floorY(floorY) {}

std::int64_t BoxSpacer::Cell(const float coordinate) {
    const double cell = std::floor(static_cast<double>(coordinate) / cellSize);
    return static_cast<std::int64_t>(
        std::clamp(cell, static_cast<double>(-maxCell), static_cast<double>(maxCell)));
}

std::int64_t BoxSpacer::CellKey(const std::int64_t x, const std::int64_t z) {
    return x * (2 * maxCell + 1) + z;
}

bool BoxSpacer::Free(const engine::Bounds& box, const std::vector<engine::Bounds>& placed,
                     const Cells& byCell) {
    const glm::vec3 min = box.Min(), max = box.Max();
    for (std::int64_t x = Cell(min.x); x <= Cell(max.x); ++x) {
        for (std::int64_t z = Cell(min.z); z <= Cell(max.z); ++z) {
            const auto found = byCell.find(CellKey(x, z));
            if (found == byCell.end())
                continue;
            for (const std::uint32_t index : found->second)
                if (Overlap(box, placed[index]))
                    return false;
        }
    }
    return true;
}

bool BoxSpacer::Inside(const engine::Bounds& box) const {
    if (!area)
        return true;
    const glm::vec3 min = box.Min(), max = box.Max();
    const glm::vec3 areaMin = area->Min(), areaMax = area->Max();
    return min.x >= areaMin.x && max.x <= areaMax.x && min.z >= areaMin.z && max.z <= areaMax.z;
}

void BoxSpacer::Add(const engine::Bounds& box, std::vector<engine::Bounds>& placed, Cells& byCell) {
    const auto index = static_cast<std::uint32_t>(placed.size());
    placed.push_back(box);
    const glm::vec3 min = box.Min(), max = box.Max();
    // A piece larger than any store is left out rather than spread over millions of cells.
    if (Cell(max.x) - Cell(min.x) > 1024 || Cell(max.z) - Cell(min.z) > 1024)
        return;
    for (std::int64_t x = Cell(min.x); x <= Cell(max.x); ++x)
        for (std::int64_t z = Cell(min.z); z <= Cell(max.z); ++z)
            byCell[CellKey(x, z)].push_back(index);
}

void BoxSpacer::Block(const engine::Bounds& furniture) {
    Add(furniture, blocked, blockedCells);
}

// Rings of lattice points around the one nearest `from`, layer by layer; the first free
// spot inside the area wins.
std::optional<glm::vec3> BoxSpacer::Search(const glm::vec3& from, const glm::vec3& size) {
    const float stepX = size.x + gap;
    const float stepZ = size.z + gap;
    const float stepY = size.y + gap;
    glm::vec3 anchor = from;
    if (area) {
        anchor.x = std::clamp(anchor.x, area->Min().x, area->Max().x);
        anchor.z = std::clamp(anchor.z, area->Min().z, area->Max().z);
    }
    const auto i0 = static_cast<std::int64_t>(std::lround(anchor.x / stepX));
    const auto j0 = static_cast<std::int64_t>(std::lround(anchor.z / stepZ));
    // Rings enough to cross the whole area from any point of it; unbounded floor: a square
    // of 129 boxes a side per layer, more than a store holds.
    const int maxRing = area ? static_cast<int>(std::ceil(
                                   std::max(area->Size().x / stepX, area->Size().z / stepZ))) +
                                   1
                             : 64;
    Resume& resume = resumeAt[LatticeKey(i0, j0, size)];
    for (int layer = resume.layer; layer < maxLayers; ++layer) {
        const float y = floorY + static_cast<float>(layer) * stepY;
        const bool resumed = layer == resume.layer;
        for (int ring = resumed ? resume.ring : 0; ring <= maxRing; ++ring) {
            const int count = ring == 0 ? 1 : 8 * ring;
            for (int index = resumed && ring == resume.ring ? resume.index : 0; index < count;
                 ++index) {
                const glm::ivec2 step = RingPoint(ring, index);
                const glm::vec3 spot(static_cast<float>(i0 + step.x) * stepX, y,
                                     static_cast<float>(j0 + step.y) * stepZ);
                const engine::Bounds box = BoundsAt(spot, glm::quat(1, 0, 0, 0), size);
                if (Inside(box) && Free(box, taken, cells) && Free(box, blocked, blockedCells)) {
                    resume = {layer, ring, index};
                    Add(box, taken, cells);
                    return spot;
                }
            }
        }
    }
    resume = {maxLayers, 0, 0};
    return std::nullopt;
}

BoxSpacer::Placed BoxSpacer::Place(const glm::vec3& position, const glm::quat& rotation,
                                   const glm::vec3& size) {
    const engine::Bounds saved = BoundsAt(position, rotation, size);
    if (Free(saved, taken, cells)) {
        Add(saved, taken, cells);
        return {position, rotation, false};
    }
    if (const auto spot = Search(position, size))
        return {*spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true};
    Add(saved, taken, cells);
    return {position, rotation, false};
}

}  // namespace game
