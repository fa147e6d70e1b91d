// UILevelHUD: the screen over the play field while a level runs: the objects
// of the current mode, the retry and pause buttons, one button per powerup
// type, the tilt buttons (hidden at set-up, on a new level and on a retry,
// shown from the launch on) and the instruction panels.
// It does not run the game: it turns presses into game events and scene
// loads, and switches its own buttons in answer to game events. One HUD
// lives through any number of retries and levels; its subscriptions end with
// its screen object.
//
// Powerup buttons: at set-up the template is copied into its container once
// per PowerupType, in the order of the values, and then hidden. A button can
// be pressed while the player owns at least one of its type and the type's
// mode matches the phase of the shot: PreLaunch from a new level or a retry
// until the drag launch, PostLaunch from the launch on. A press disables the
// button and hides its count until the next phase change, then publishes
// Powerup::Event::Activate. Endless runs show no powerup buttons.
//
// Panels: the portal's entrance and exit panels follow the level camera's
// phase; the trajectory hint shows on any Trajectory activation and goes
// after powerupInstructionExpiry seconds of game time.
//
// The pause button opens "UILevelSettings" and can be used from the start of
// a level (or a retry) until the ball enters a hoop. A retry reloads the
// level and environment scenes; in endless mode it first keeps a better best
// score, then zeroes the run's points.
//
// The screen scene can stay loaded from one mode to the other (the success
// screen's way back to the menus keeps it), so each new level presenter also
// sets the mode objects and the powerup container again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/PowerupType.h"
#include "game/level/Powerup.h"
#include "game/ui/IScreen.h"
#include "game/ui/UILevelHUDPowerup.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILevelHUD : public IScreen {
 public:
  enum class Instruction : int32_t { PortalEntrance = 0, PortalExit = 1, Trajectory = 2 };

  struct InstructionObject {
    Instruction instruction = Instruction::PortalEntrance;
    Handle<GameObject> instructionObject;
    Instruction GetInstruction() const { return instruction; }
    GameObject* Object() const { return instructionObject.Get(); }
    static void Describe(TypeBuilder<InstructionObject>& t);
  };

  using PowerupButtons = std::map<PowerupType, Handle<UILevelHUDPowerup>>;

  std::vector<Handle<GameObject>> challengeObjects;
  std::vector<Handle<GameObject>> endlessObjects;
  Handle<GameObject> tiltLeft;
  Handle<GameObject> tiltRight;
  Handle<ui::Button> retryButton;
  Handle<ui::Button> installButton;
  Handle<ui::Button> pauseButton;
  Handle<UILevelHUDPowerup> powerupButtonTemplate;
  std::vector<InstructionObject> instructionObjects;
  /// Seconds of game time the trajectory hint stays up.
  float powerupInstructionExpiry = 1.0f;

  void Initialize(UIScreen& context) override;
  /// Each button is usable, with its count shown, exactly when the player
  /// owns one of its type and the type's catalogue mode is `mode`.
  void SetPowerupInteractabilities(PowerupButtons& buttons, PowerupMode mode);
  void ShowInstruction(Instruction instruction);
  void HideInstructions();
  /// Shows the panels of `instruction`; `expiry` seconds of game time later
  /// hides every panel (each call has its own timer, never cancelled).
  void ShowInstructionWithExpiry(Instruction instruction, float expiry);
  /// Publishes Powerup::Event::Activate for `type`.
  void ProcessClick(PowerupType type);
  void Retry();

  /// The button made for `type`, or null (no template, or not set up yet).
  UILevelHUDPowerup* PowerupButton(PowerupType type) const;

  static void Describe(TypeBuilder<UILevelHUD>& t);

 private:
  void ApplyMode();
  void MakePowerupButtons(UIScreen& context);
  bool CanUse(PowerupType type, PowerupMode mode) const;
  void SetTiltShown(bool shown);
  void SetPauseUsable(bool usable);
  GameObject* PowerupContainer() const;

  UIScreen* context_ = nullptr;
  PowerupButtons powerupButtons_;
};

}  // namespace hf
