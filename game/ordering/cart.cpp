/*
 * Keeps entries in slots whose positions never shift: a removal empties its slot and pushes the
 * index on a stack, and the next new entry pops it. After adding A, B and C and removing A, then
 * B, a new D takes B's slot and the order reads D, C.
 */
#include "game/ordering/cart.h"

#include "game/core/purchasable.h"

namespace game {

void Cart::Add(const PurchasablePtr& purchasable, const std::int32_t amount) {
    if (!purchasable)
        return;
    if (const std::optional<std::size_t> slot = SlotOf(*purchasable)) {
        // A repeated purchasable only raises its count and keeps its place.
        slots[*slot]->count += amount;
        return;
    }
    if (freed.empty()) {
        slots.push_back(Entry{purchasable, amount});
        return;
    }
    slots[freed.back()] = Entry{purchasable, amount};
    freed.pop_back();
}

bool Cart::Remove(const IPurchasable& purchasable) {
    const std::optional<std::size_t> slot = SlotOf(purchasable);
    if (!slot)
        return false;
    slots[*slot].reset();
    freed.push_back(*slot);
    return true;
}

void Cart::Clear() {
    slots.clear();
    freed.clear();
}

std::size_t Cart::Size() const {
    // Holds because freed lists each empty slot exactly once. Code that empties or fills a slot
    // must update both.
    return slots.size() - freed.size();
}

std::int32_t Cart::Count(const IPurchasable& purchasable) const {
    const std::optional<std::size_t> slot = SlotOf(purchasable);
    return slot ? slots[*slot]->count : 0;
}

std::vector<Cart::Entry> Cart::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(Size());
    for (const std::optional<Entry>& slot : slots)
        if (slot)
            entries.push_back(*slot);
    return entries;
}

// Matches by address: two objects with equal contents are separate entries. Emptied slots are
// skipped.
std::optional<std::size_t> Cart::SlotOf(const IPurchasable& purchasable) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && slots[i]->purchasable.get() == &purchasable)
            return i;
    return std::nullopt;
}

}  // namespace game
