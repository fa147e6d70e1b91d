/*
 * Registers the catalogue's fields, including those of Tutorial, and finds entries by number with
 * a linear scan.
 */
#include "game/tutorial/TutorialConfig.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"

namespace hf {

HF_TYPE(TutorialConfig);

void Tutorial::Describe(TypeBuilder<Tutorial>& t) {
  t.Field("id", &Tutorial::id).Field("name", &Tutorial::name);
}

void TutorialConfig::Describe(TypeBuilder<TutorialConfig>& t) {
  t.Field("tutorials", &TutorialConfig::tutorials);
}

// The result points into the tutorials vector, so do not keep it across changes to that list.
const Tutorial* TutorialConfig::GetTutorial(int32_t tutorialID) const {
  for (const Tutorial& tutorial : tutorials)
    if (tutorial.id == tutorialID) return &tutorial;
  return nullptr;
}

// A missing catalogue and an unknown number both give "NULL", so captions need no check of their
// own.
std::string TutorialConfig::NameOf(int32_t tutorialID) {
  const TutorialConfig* config = ResourceLocator::Locate<TutorialConfig>();
  const Tutorial* tutorial = config ? config->GetTutorial(tutorialID) : nullptr;
  return tutorial ? tutorial->name : "NULL";
}

}  // namespace hf
