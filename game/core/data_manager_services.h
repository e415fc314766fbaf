// DataManagerServices: what the data manager is handed from the layers above it when the
// scene is assembled. Each is optional to the data manager itself, so that it runs alone
// in tools and tests (a missing one falls back to the log or does nothing); the store's
// assembly requires the clock, the message line, the sound player and the saved store.
#pragma once

#include "engine/scene/interface_ref.h"
#include "game/core/debug_controls.h"
#include "game/core/game_clock.h"
#include "game/core/message_line.h"
#include "game/core/saved_store.h"
#include "game/core/sound_player.h"

namespace game {

struct DataManagerServices {
    engine::InterfaceRef<ISavedStore> savedStore;        // none: the saved store stays in the save
    engine::InterfaceRef<IGameClock> clock;              // none: the saved minute stays as loaded
    engine::InterfaceRef<IMessageLine> messages;         // none: "Message: …" in the log
    engine::InterfaceRef<ISoundPlayer> sounds;           // none: "Sound: LevelUp" in the log
    engine::InterfaceRef<IDebugControls> debugControls;  // none: the engine's input
};

}  // namespace game
