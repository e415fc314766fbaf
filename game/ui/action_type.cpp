/*
 * Maps each action to a fixed English name, which the HUD layout also builds object names and
 * label keys from.
 */
#include "game/ui/action_type.h"

namespace game {

std::string_view ActionTypeName(const ActionType type) {
    switch (type) {
        case ActionType::Throw:
            return "Throw";
        case ActionType::Open:
            return "Open";
        case ActionType::Close:
            return "Close";
        case ActionType::Place:
            return "Place";
        case ActionType::Take:
            return "Take";
        case ActionType::Price:
            return "Price";
        case ActionType::Rotate:
            return "Rotate";
        case ActionType::Return:
            return "Return";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // of an unhandled one.
    return "Unknown";
}

}  // namespace game
