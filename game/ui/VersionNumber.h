// VersionNumber: the version label. When it first runs, `versionText` (when
// present) shows `versionTextLabel` (a format, {0} for the version) filled
// with the application's version, the project version the build was made from.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace hf {

template <class T>
class TypeBuilder;

class VersionNumber : public Component {
 public:
  std::string versionTextLabel = "v{0}";
  Handle<ui::Text> versionText;

  /// The application's version, as "MAJOR.MINOR.PATCH".
  static const char* ApplicationVersion();

  void Start() override;
  static void Describe(TypeBuilder<VersionNumber>& t);
};

}  // namespace hf
