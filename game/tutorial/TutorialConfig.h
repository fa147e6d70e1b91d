// TutorialConfig: the tutorial catalogue, assets/config/TutorialConfig.json.
// GetTutorial(id) is the first entry in list order with that number, or null.
#pragma once

#include <cstdint>
#include <vector>

#include "game/tutorial/Tutorial.h"

namespace hf {

template <class T>
class TypeBuilder;

class TutorialConfig {
 public:
  std::vector<Tutorial> tutorials;

  const std::vector<Tutorial>& Tutorials() const { return tutorials; }
  const Tutorial* GetTutorial(int32_t tutorialID) const;
  /// The catalogue's name for a tutorial number, or "NULL" (captions).
  static std::string NameOf(int32_t tutorialID);

  static void Describe(TypeBuilder<TutorialConfig>& t);
};

}  // namespace hf
