// ReplayButton: the result screens' "Replay" button. A click plays the shot
// just made again (ShotReplays::last()) through ShotReplayDirector; the
// button can be pressed only while there is such a shot and no replay runs
// (a level won by a cheat has none).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace hf {

template <class T>
class TypeBuilder;

class ReplayButton : public Component {
 public:
  void Update() override;
  void Play();
  static void Describe(TypeBuilder<ReplayButton>& t);

 private:
  Handle<ui::Button> button_;  ///< found once: every frame sets it
};

}  // namespace hf
