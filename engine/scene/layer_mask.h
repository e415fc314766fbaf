// LayerMask: a set of scene-object layers (bit n stands for layer n, 0..31), as the
// physics queries, the character controller and the navigation build take them.
#pragma once

#include <cstdint>

namespace engine {

class LayerMask {
public:
    constexpr LayerMask() = default;
    // From raw bits, so that a configured mask (a plain 32-bit value) passes as it is.
    constexpr LayerMask(const std::uint32_t bits) : bits(bits) {}

    static constexpr LayerMask All() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    // Just this layer [0..31]; an empty mask for layers outside.
    static constexpr LayerMask OfLayer(const int layer) {
        return IsLayer(layer) ? LayerMask(1u << layer) : None();
    }

    constexpr std::uint32_t Bits() const { return bits; }
    constexpr bool IsEmpty() const { return bits == 0; }
    // Whether the layer [0..31] is in the set; layers outside 0..31 never are.
    constexpr bool Contains(const int layer) const {
        return IsLayer(layer) && (bits & (1u << layer)) != 0;
    }
    constexpr LayerMask With(const int layer) const {
        return LayerMask(bits | OfLayer(layer).bits);
    }
    constexpr LayerMask Without(const int layer) const {
        return LayerMask(bits & ~OfLayer(layer).bits);
    }

    constexpr LayerMask operator|(const LayerMask other) const {
        return LayerMask(bits | other.bits);
    }
    constexpr LayerMask operator&(const LayerMask other) const {
        return LayerMask(bits & other.bits);
    }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    constexpr bool operator==(const LayerMask other) const { return bits == other.bits; }

private:
    static constexpr bool IsLayer(const int layer) { return layer >= 0 && layer < 32; }

    std::uint32_t bits = 0;
};

}  // namespace engine
