// SandboxOverlayScreen: the visible screen of the sandbox backends' own
// overlays (the purchase dialogue, the rewarded advertisement with its
// countdown, the achievements list, the leaderboards). A full-screen canvas
// above every game canvas: a dimmed backdrop that takes every pointer press,
// a panel with a title and lines, and up to two buttons that do what the
// real screen's buttons do. It shows whatever SandboxOverlays reports each
// frame and hides itself when nothing is open.
//
// PlatformServices makes one (surviving scene loads) the first time an
// overlay opens, so the player sees the sandboxes in a windowed run; a real
// client library draws its own screens and never gets one.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hf {

class SandboxOverlayScreen : public Component {
 public:
  static constexpr int kSortingOrder = 31000;

  /// The screen of the current engine, made on first use.
  static SandboxOverlayScreen& Ensure();

  bool visible() const;
  const std::string& title() const;
  const std::string& body() const;
  /// The label of button `i` (0 or 1), empty when that button is hidden.
  std::string buttonLabel(int i) const;
  ui::Button* button(int i) const { return buttons_[i].Get(); }

  void Awake() override;
  void Update() override;

 private:
  void Refresh();

  Handle<GameObject> root_;
  Handle<ui::Text> title_;
  Handle<ui::Text> body_;
  std::array<Handle<ui::Button>, 2> buttons_;
  std::array<Handle<ui::Text>, 2> labels_;
};

}  // namespace hf
