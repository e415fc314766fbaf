// ShelfMove: what came of moving one item between a held box and a shelf — moved, or
// refused and why. The box reports it; the player controller tells the player.
#pragma once

#include <string>

namespace game {

enum class ShelfMove {
    Moved,
    NothingToMove,  // an empty box or shelf, or an item gone under us: no word
    WrongSection,   // the product does not belong to the unit's section
    ShelfHoldsAnotherProduct,
    ShelfFull,  // no slot left, or not even one item of the product fits
    BoxFull,
    BoxHoldsAnotherProduct,
    IncompatibleBoxSize,  // an empty box of another size than the product's box
};

// The player's message for a refusal, in the current language; "" for Moved and
// NothingToMove.
std::string ShelfMoveMessage(ShelfMove move);

}  // namespace game
