// Store objects: attaches the player's behaviours to what the template library builds —
// Box to every delivery box, Furniture, ShelvingUnit, Fridge or Freezer with their shelves
// to every piece, TrashCanLid to the can, the PlayerController to the player's body — each
// wired to the scene's StoreServices — and fills the designer's starting boxes.
#pragma once

namespace game {

class TemplateLibrary;

// Call once before the store scene is built [the library keeps the hooks].
void InstallStoreObjects(TemplateLibrary& library);

}  // namespace game
