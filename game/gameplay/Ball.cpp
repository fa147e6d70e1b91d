#include "game/gameplay/Ball.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_COMPONENT(Ball);

void Ball::Describe(TypeBuilder<Ball>& t) {
  t.Field("pointResolved", &Ball::pointResolved);
}

}  // namespace hf
