// PowerupType lives with the shared vocabulary in game/core.
#pragma once

#include "game/core/PowerupType.h"
