#include "game/gameplay/Ragdoll.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_COMPONENT(Ragdoll);

}  // namespace hf
