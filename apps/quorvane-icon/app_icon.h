// The game's icon, drawn here rather than kept as pictures: a shop front under a green and
// white awning on the till's blue, at any size the icon theme asks for.
#pragma once

#include <array>

#include "engine/platform/image.h"

namespace game {

// The sizes the freedesktop.org icon theme names for applications [pixels].
inline constexpr std::array<int, 9> appIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

// The icon as a size x size RGBA picture, anti-aliased, transparent around the tile
// [Limit: size 16..1024]. Below 32 pixels it keeps fewer, bolder details.
engine::Image DrawAppIcon(int size);

}  // namespace game
