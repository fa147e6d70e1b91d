#include "game/gameplay/CloudRotator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hf {

HF_COMPONENT(CloudRotator);

void CloudRotator::Update() {
  Transform& t = transform();
  const Quat local = t.localRotation();
  const Quat turn = Quat::Euler(local.x, kDegreesPerSecond * Time::DeltaTime(), local.z);
  t.SetRotation(turn * t.rotation());  // world axes: the turn goes on the left
}

}  // namespace hf
