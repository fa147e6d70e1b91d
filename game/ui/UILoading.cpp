/*
 * Registers the loading screen's type; its behaviour is in the header.
 */
#include "game/ui/UILoading.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(UILoading, IScreen);

}  // namespace hf
