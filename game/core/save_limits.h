// SaveLimits: the largest save the game reads, in one place for the reader and the writer
// alike, so that the game (and quorvane-save) never writes a save it would then refuse.
// A busy store's save is a few hundred kilobytes and some tens of thousands of elements;
// the limits stand far above that and only keep hostile files from costing the machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

struct SaveLimits {
    static constexpr std::uintmax_t MaxFileSize = 64u << 20;  // [bytes]
    // Objects, members and list items of the stream in all, as the stream reader counts them.
    static constexpr std::size_t MaxElements = 1u << 20;
    // Records nested inside records; a save nests five deep (state, list, furniture, shelf list,
    // shelf), so this only stops hostile streams.
    static constexpr std::size_t MaxDepth = 64;
    // Levels of arrays and objects in the save's JSON form: the deepest a save goes is a shelf
    // inside a furniture's shelf list inside the furniture list inside the state.
    static constexpr std::size_t MaxJsonDepth = 5;
};

}  // namespace game
