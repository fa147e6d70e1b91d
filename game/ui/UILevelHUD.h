// UILevelHUD: the screen over the play field while a level runs: the objects
// of the current mode, the retry and pause buttons, the tilt buttons (hidden
// until a launch) and the instruction panels. It does not run the game: it
// turns presses into game events and scene loads, and switches its own
// buttons in answer to game events. One HUD lives through any number of
// retries; its subscriptions end with its screen object.
//
// The pause button opens "UILevelSettings" and can be used from the start of
// a level (or a retry) until the ball enters a hoop. A retry reloads the
// level and environment scenes; in endless mode it first keeps a better best
// score, then zeroes the run's points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/IScreen.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILevelHUD : public IScreen {
 public:
  enum class Instruction : int32_t { PortalEntrance = 0, PortalExit = 1, Trajectory = 2 };

  struct InstructionObject {
    Instruction instruction = Instruction::PortalEntrance;
    Handle<GameObject> instructionObject;
    static void Describe(TypeBuilder<InstructionObject>& t);
  };

  std::vector<Handle<GameObject>> challengeObjects;
  std::vector<Handle<GameObject>> endlessObjects;
  Handle<GameObject> tiltLeft;
  Handle<GameObject> tiltRight;
  Handle<ui::Button> retryButton;
  Handle<ui::Button> installButton;
  Handle<ui::Button> pauseButton;
  std::vector<InstructionObject> instructionObjects;
  /// Seconds of game time the trajectory hint stays up.
  float powerupInstructionExpiry = 1.0f;

  void Initialize(UIScreen& context) override;
  void ShowInstruction(Instruction instruction);
  void HideInstructions();
  /// Shows the panels of `instruction`; `expiry` seconds of game time later
  /// hides every panel (each call has its own timer, never cancelled).
  void ShowInstructionWithExpiry(Instruction instruction, float expiry);
  void Retry();

  static void Describe(TypeBuilder<UILevelHUD>& t);

 private:
  void SetTiltShown(bool shown);
  void SetPauseUsable(bool usable);
  UIScreen* context_ = nullptr;
};

}  // namespace hf
