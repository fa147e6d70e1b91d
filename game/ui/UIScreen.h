// UIScreen: the component of a screen object. The object's name is the
// screen's name, and the object carries a canvas. `screen` holds the
// controller chosen in the scene data (any IScreen, with its own fields);
// it may be absent, and then the screen opens and closes without notices.
//
// When created (Awake) it calls the controller's Initialize with itself and
// collects every canvas below its own (inactive ones included) into
// childrenCanvas. The Dispatch operations forward a stack notice to the
// controller when it implements the matching handler, and do nothing
// otherwise. Its named operations (Open, Close, Back ...) are what buttons
// and animation events in the scenes call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "game/ui/IScreen.h"
#include "game/core/PerRun.h"

namespace hf {

template <class T>
class TypeBuilder;
class UIManager;

class UIScreen : public Component {
 public:
  std::unique_ptr<IScreen> screen;
  std::vector<Handle<ui::Canvas>> childrenCanvas;

  /// Shop visits counted since the program started (not stored).
  static inline PerRun<int32_t> shopVisitCount{0};

  /// The canvas on this object (found on first use), or null.
  ui::Canvas* Canvas();
  std::vector<Handle<ui::Canvas>>& ChildrenCanvas() { return childrenCanvas; }
  static UIManager& Manager();

  virtual void DispatchPush();
  virtual void DispatchPop();
  virtual void DispatchOver();
  virtual void DispatchUnder();

  /// Logs the screen's analytics event (if it has one), then opens it with the camera change.
  void Open(std::string screenName);
  void Close(std::string screenName);
  /// Plays the close sound, then closes the top screen.
  void Back();
  void ShowAchievements();
  void SetChildCanvasesEnabled(bool isEnabled);

  void Awake() override;
  static void Describe(TypeBuilder<UIScreen>& t);

 private:
  Handle<ui::Canvas> canvas_;
};

}  // namespace hf
