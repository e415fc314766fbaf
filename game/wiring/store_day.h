// The store's day as its assembly puts it together: the store manager with the checkout
// counter, the customers' templates and what every customer is handed, and the fixtures
// (entrance door, open/closed sign, roof title, interaction blockers).
#pragma once

#include "engine/scene/interface_ref.h"

namespace game {

class AudioManager;
class IMissionProgress;
class SoundBank;
class StoreManager;
class StoreServices;
struct StoreScene;
class TemplateLibrary;
class UIManager;

// Makes the store manager on the scene's store-manager object [null without one]; the
// counter reports its sales and payments to `missions`.
StoreManager* MakeStoreManager(const StoreScene& store, const TemplateLibrary& library,
                               const SoundBank& sounds, UIManager& hud, AudioManager* audio,
                               engine::InterfaceRef<IMissionProgress> missions);
// Makes the order computer on the store's desk and wires the HUD's order program to it:
// the monitor's text and camera, the delivery point, the box and furniture templates,
// the checkout's ad pacing and the store's upgrades; paid orders count for `missions`.
void MakeOrderComputer(const StoreScene& store, const TemplateLibrary& library, UIManager& hud,
                       AudioManager* audio, StoreManager& manager,
                       engine::InterfaceRef<IMissionProgress> missions);
// Gives the fixtures their behaviour, wired to the store's services and manager.
// The roof title edits its name on the HUD's keyboard screen.
void MakeFixtures(const StoreScene& store, StoreServices& services, StoreManager& manager,
                  UIManager& hud, AudioManager* audio);

}  // namespace game
