// The game's sound effects, made by the synthesiser: short, soft-edged sounds that can
// be heard a hundred times an hour. Each comes back mono, ending in silence, at its own
// level (quiet interface clicks, fuller payments); none is louder than 0.8.
#pragma once

#include "game/content/synth.h"

namespace game::synth {

Signal PickSound();           // lifting a cardboard box
Signal ThrowSound();          // a box swishing through the air
Signal ImpactSound();         // a box landing
Signal DrawSound();           // a product set on a shelf, a note drawn from the till
Signal FlipSound();           // cardboard flaps, the door sign turning
Signal ScannerSound();        // the checkout scanner's beep
Signal BeepSound();           // a card-terminal key
Signal CoinSound();           // coins from the till
Signal KachingSound();        // the register's bell: money in
Signal DoorOpenSound();       // a fridge door unsealing
Signal DoorCloseSound();      // a fridge door shutting
Signal SlidingDoorSound();    // a freezer's sliding lid
Signal EntranceOpenSound();   // the automatic entrance opening
Signal EntranceCloseSound();  // and closing
Signal ClickSound();          // an interface button
Signal TrashCanSound();       // something dropped in the bin
Signal LevelUpSound();        // a rising chime
Signal ConstructionSound();   // hammering: a room being built
Signal BellSound();           // the shop-door bell as a customer comes in

// One of a few footsteps on the store's tiles [variant 0..kFootstepVariants).
inline constexpr int kFootstepVariants = 4;
Signal FootstepSound(int variant);
// A passing car's engine, a seamless two-second loop.
Signal CarEngineLoop();

}  // namespace game::synth
