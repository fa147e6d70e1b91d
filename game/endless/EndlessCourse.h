// EndlessCourse: the endless scene's course elements. When it first runs it
// places, for this shot, one of the elements that EndlessConfig allows at
// the run's points (or none, with the config's empty chance), copied from
// its template at a random point of its box, measured from the ragdoll's
// centre. The scene is reloaded for every shot, so each shot gets its own
// draw; the draws come from the run's seeded generator, so a run with the
// same seed meets the same course. `placed` names the element placed.
#pragma once

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class Ragdoll;

class EndlessCourse : public Component {
 public:
  Handle<Ragdoll> target;

  const std::string& placed() const { return placed_; }

  void Start() override;
  static void Describe(TypeBuilder<EndlessCourse>& t);

 private:
  std::string placed_;
};

}  // namespace hf
