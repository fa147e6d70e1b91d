// DragInputArea: the level's full-screen input area. Each frame it turns the
// primary pointer into the ragdoll's drag calls (press: OnDragStart, movement
// while held: OnDrag, release: OnDragEnd) and each release into a tap for the
// level camera (portal placement). Either target may be absent. A press that
// starts over a screen's widget is left to the widget.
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

  void Update() override;
  static void Describe(TypeBuilder<DragInputArea>& t);

 private:
  bool down_ = false;
  Vec2 last_;
};

}  // namespace hf
