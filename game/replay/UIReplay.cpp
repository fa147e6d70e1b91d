/*
 * Registers UIReplay with the type registry under IScreen.
 */
#include "game/replay/UIReplay.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(UIReplay, IScreen);

}  // namespace hf
