// LocalizedText: puts the translation of `term` into the Text on its object
// each time it is enabled and, while it lives, at once on every change of
// language, so screens written in the scene data show the current language,
// the open ones included. A text that code has since replaced (a formatted
// message) is left to that code. A missing term shows as the term itself
// (Localization).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class LocalizedText : public Component {
 public:
  std::string term;

  /// Puts the current language's text in, unless code replaced the last one put in.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<LocalizedText>& t);

 private:
  std::string shown_;  // the text last put in; empty before the first
  uint64_t listener_ = 0;
};

}  // namespace hf
