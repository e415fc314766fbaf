// ShelvingUnit: furniture with shelves. It gathers its shelves when created, switches them
// off while carried, registers with the store for customers, and refills its shelves from
// a save. Fridges and freezers add doors; a plain unit is always open.
#pragma once

#include <vector>

#include "game/core/record_list.h"
#include "game/core/shelf_data.h"
#include "game/player/furniture.h"

namespace game {

class Shelf;

class ShelvingUnit : public Furniture {
public:
    // Gathers every Shelf below it (inactive ones too) in hierarchy order.
    void OnCreate() override;
    // Asks the store to validate it after the base start.
    void OnStart() override;

    const std::vector<engine::Ref<Shelf>>& Shelves() const { return shelves; }
    void SetShelves(std::vector<engine::Ref<Shelf>> value) { shelves = std::move(value); }
    // The world point one unit in front of the unit, where customers stand.
    glm::vec3 Front() const;
    virtual bool IsOpen() const { return isOpen; }
    virtual void SetIsOpen(bool open) { isOpen = open; }
    // Doors; forced: on someone's behalf, so no button follows. Nothing on a plain unit.
    virtual void Open(bool forced, bool playSFX);
    virtual void Close(bool forced, bool playSFX);
    // A random shelf that has a product, or null.
    Shelf* GetShelf() const;
    // Fills shelf i from record i when its product id and quantity are both set.
    void RestoreProductsOnShelves(const RecordList<ShelfData>& savedShelves);

    void SetMovingState(bool moving) override;
    bool Place() override;

private:
    std::vector<engine::Ref<Shelf>> shelves;
    bool isOpen = true;
};

}  // namespace game
