/*
 * Fills the version label once, in Start, from a version string fixed at compile time; with the
 * default format, "1.4.2" is shown as "v1.4.2".
 */
#include "game/ui/VersionNumber.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"

namespace hf {

HF_COMPONENT(VersionNumber);

void VersionNumber::Describe(TypeBuilder<VersionNumber>& t) {
  t.Field("versionTextLabel", &VersionNumber::versionTextLabel)
      .Field("versionText", &VersionNumber::versionText);
}

const char* VersionNumber::ApplicationVersion() {
  return HOOPFLING_VERSION;
}

void VersionNumber::Start() {
  if (ui::Text* text = versionText.Get())
    text->SetText(Localization::FormatText(versionTextLabel, {ApplicationVersion()}));
}

}  // namespace hf
