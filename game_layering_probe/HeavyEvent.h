#include <cstdint>
#include "engine/core/Component.h"
