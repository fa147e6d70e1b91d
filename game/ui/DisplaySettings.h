// DisplaySettings: the two settings that make the game easier to read and to
// hold, kept in the settings store:
//  - "LeftHanded" (int 1 or 0, default 0): the level HUD puts its one-handed
//    controls on the left (see LeftHandedLayout);
//  - "TextSize" (int percent: 100, 125 or 150, default 100): a factor on
//    every text of every screen (ui::Text::SetSizeScale).
// A stored value the game does not offer (a size of 130, a flag of 7) or of
// the wrong type (a string, a float) is replaced by the default: one warning
// says which key held what, and the default is stored so that the warning
// does not come back on every read.
// The setters store, apply and publish the matching UISettings event; the
// text size is applied at start by game::StartGame.
#pragma once

#include <array>

namespace hf {

class DisplaySettings {
 public:
  static constexpr const char* kLeftHandedKey = "LeftHanded";
  static constexpr const char* kTextSizeKey = "TextSize";
  /// The text sizes offered, in percent, smallest first.
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
  static constexpr int kDefaultTextSize = 100;

  static bool LeftHanded();
  static void SetLeftHanded(bool on);

  /// The stored text size in percent, one of kTextSizes.
  static int TextSize();
  /// Stores `percent` (one of kTextSizes; anything else logs and is ignored),
  /// applies it and publishes UISettingsEvent::UpdateTextSize.
  static void SetTextSize(int percent);
  /// Sets the process's text scale from the stored text size.
  static void ApplyTextSize();
};

}  // namespace hf
