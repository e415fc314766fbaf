// RectMask: clips everything under its widget to the widget's rectangle, both what is
// drawn and what the pointer can hit (scroll lists, input fields). Masks nest: the
// clip is the common part of all of them.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
