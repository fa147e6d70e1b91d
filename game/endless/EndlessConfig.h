// EndlessConfig: how an endless run gets harder, config/EndlessConfig.json.
// The hoop's spawn box and the course elements depend on the run's points:
//   hoopSteps  from `points` on, the hoop spawn area's box is shifted by
//              `offset` (metres, from where the scene puts the area) and has
//              the size `size`; the step with the most points not above the
//              run's points holds. Without a step the scene's box holds.
//   elements   from `points` on, `template` may be placed for a shot, at a
//              uniform point of the box (`center` from the ragdoll's start,
//              `size`). Each shot places one of the elements its points
//              allow, chosen at random, or none with `emptyChance`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"

namespace hf {

class EndlessConfig {
 public:
  struct HoopStep {
    int32_t points = 0;
    Vec3 offset;
    Vec3 size;
    static void Describe(TypeBuilder<HoopStep>& t);
  };
  struct Element {
    int32_t points = 0;
    std::string name;
    std::string templateName;
    Vec3 center;
    Vec3 size;
    static void Describe(TypeBuilder<Element>& t);
  };

  std::vector<HoopStep> hoopSteps;
  std::vector<Element> elements;
  float emptyChance = 0.25f;

  /// The hoop step for `points`, or null when none applies.
  const HoopStep* StepFor(int32_t points) const;

  static void Describe(TypeBuilder<EndlessConfig>& t);
};

}  // namespace hf
