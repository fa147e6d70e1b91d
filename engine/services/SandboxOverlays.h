// SandboxOverlays: what the sandbox backends' own screens show, as plain
// state a screen draws and a test or headless tool reads: the purchase
// dialogue, the rewarded advertisement with its countdown, the achievements
// list and the leaderboards. Only the topmost open one is reported, in this
// order: purchase dialogue, advertisement, achievements library, games
// service. Pressing a button by its label does what the real screen's button
// does (buy, cancel, close). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hf {

class PlatformServices;

struct OverlayView {
  enum class Kind { None, PurchaseDialog, RewardedAd, Achievements, Leaderboards };
  Kind kind = Kind::None;
  std::string title;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
};

class SandboxOverlays {
 public:
  static OverlayView Current(PlatformServices& services);
  /// Whether any sandbox overlay is open; allocates nothing (checked every frame).
  static bool AnyOpen(PlatformServices& services);
  /// Presses the current overlay's button with this label; false when it has none.
  static bool Press(PlatformServices& services, std::string_view label);
};

}  // namespace hf
