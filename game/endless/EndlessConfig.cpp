/*
 * Looks up the hoop step for a score and registers the config's fields under their data names.
 */
#include "game/endless/EndlessConfig.h"

namespace hf {

HF_TYPE(EndlessConfig);

const EndlessConfig::HoopStep* EndlessConfig::StepFor(int32_t points) const {
  const HoopStep* best = nullptr;
  // The whole list is scanned, so the steps need no sorting: with thresholds 0, 10 and 5, a score
  // of 7 finds 5. On equal thresholds the later entry wins. The result points into hoopSteps and
  // dies with any reallocation of it.
  for (const HoopStep& s : hoopSteps)
    if (s.points <= points && (!best || s.points >= best->points)) best = &s;
  return best;
}

void EndlessConfig::HoopStep::Describe(TypeBuilder<HoopStep>& t) {
  t.Field("points", &HoopStep::points)
      .Field("offset", &HoopStep::offset)
      .Field("size", &HoopStep::size);
}

void EndlessConfig::Element::Describe(TypeBuilder<Element>& t) {
  t.Field("points", &Element::points)
      .Field("name", &Element::name)
      .Field("template", &Element::templateName)
      .Field("center", &Element::center)
      .Field("size", &Element::size);
}

void EndlessConfig::Describe(TypeBuilder<EndlessConfig>& t) {
  t.Field("hoopSteps", &EndlessConfig::hoopSteps)
      .Field("elements", &EndlessConfig::elements)
      .Field("emptyChance", &EndlessConfig::emptyChance);
}

}  // namespace hf
