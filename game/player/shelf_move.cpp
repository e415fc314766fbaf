/*
 * Turns the outcome of moving one item between a held box and a shelf into the text shown to the
 * player. Each refusal hands its Turkish and English wording to LanguageControl on every call, so
 * nothing is cached here. Moved and NothingToMove give an empty string, which a caller can take as
 * nothing to show.
 */
#include "game/player/shelf_move.h"

#include "game/localisation/language_control.h"

namespace game {

std::string ShelfMoveMessage(const ShelfMove move) {
    switch (move) {
        case ShelfMove::Moved:
        case ShelfMove::NothingToMove:
            return {};
        case ShelfMove::WrongSection:
            return LanguageControl::CheckLanguage("Ürün bu bölüme ait değildir.",
                                                  "Product doesn't belong in this section.");
        case ShelfMove::ShelfHoldsAnotherProduct:
            return LanguageControl::CheckLanguage("Rafta farklı bir ürün bulunmaktadır.",
                                                  "Shelf contains a different product.");
        case ShelfMove::ShelfFull:
            return LanguageControl::CheckLanguage("Raf dolu!", "Shelf is full!");
        case ShelfMove::BoxFull:
            return LanguageControl::CheckLanguage("Kutu dolu.", "Box is full.");
        case ShelfMove::BoxHoldsAnotherProduct:
            return LanguageControl::CheckLanguage("Kutu farklı bir ürün içeriyor.",
                                                  "Box contains a different product.");
        case ShelfMove::IncompatibleBoxSize:
            return LanguageControl::CheckLanguage("Uyumsuz kutu boyutu.", "Incompatible box size.");
    }
    // Reached only by a value outside the enumerators, since every named case returns above; it
    // stays as silent as Moved.
    return {};
}

}  // namespace game
