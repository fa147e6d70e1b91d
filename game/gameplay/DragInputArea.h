// DragInputArea: the level's full-screen input area. Each frame it turns the
// primary pointer into the ragdoll's drag calls (press: OnDragStart, movement
// while held: OnDrag, release: OnDragEnd) and each release into a tap for the
// level camera (portal placement). Either target may be absent. A press that
// starts over a screen's widget is left to the widget.
//
// Only a press that begins while the level is ready to aim counts: not while
// a loading sequence runs, not within `settleSeconds` (real time) after one
// ended, and not as part of a burst of clicks that began before that (each
// press within `clickBurstSeconds` of the last release), so the rest of a
// double click or of quick clicks on the button that started the level never
// throws. A press held since before that is ignored until it is lifted; its
// release neither throws nor taps. A level loaded without the scene loader
// (tools, tests) is ready at once.
//
// It brings a KeyboardAim along (added as it wakes), so every level can
// also be aimed with the arrow keys.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class LevelCamera;
class Ragdoll;

class DragInputArea : public Component {
 public:
  Handle<Ragdoll> ragdoll;
  Handle<LevelCamera> levelCamera;
  float settleSeconds = 0.35f;
  float clickBurstSeconds = 0.3f;

  /// A press beginning in this frame would aim the ragdoll.
  bool ReadyToAim() const;

  void Awake() override;
  void Update() override;
  static void Describe(TypeBuilder<DragInputArea>& t);

 private:
  bool down_ = false;
  Vec2 last_;
  double settledAt_ = 0;          ///< real time from which presses count
  double lastRelease_ = 0;        ///< real time of the last release seen
  bool burstFromBefore_ = false;  ///< the current burst of clicks began before the level was ready
};

}  // namespace hf
