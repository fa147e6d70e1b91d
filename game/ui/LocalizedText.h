// LocalizedText: puts the translation of `term` into the Text on its object
// each time it is enabled, so screens written in the scene data show the
// current language. A missing term shows as the term itself (Localization).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class LocalizedText : public Component {
 public:
  std::string term;

  void OnEnable() override;
  static void Describe(TypeBuilder<LocalizedText>& t);
};

}  // namespace hf
