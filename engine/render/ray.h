// The ray that cameras hand to the physics queries.
#pragma once

#include "engine/platform/ray.h"
