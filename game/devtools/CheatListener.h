// CheatListener: opens the cheats screen over whatever is showing, as an
// additional screen, when the C key goes down or when a fourth finger
// touches a touch screen (exactly four fingers, counted once per gesture: a
// held hand does not open it again every frame). Nothing happens while that
// screen is already on the stack. Added to the console's object in
// development runs; a scene may carry one with its own screen name too.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class CheatListener : public Component {
 public:
  static constexpr const char* kCheatsScreen = "UICheats";
  static constexpr int kFingers = 4;

  std::string uiCheatsScreenName = kCheatsScreen;

  void Update() override;
  static void Describe(TypeBuilder<CheatListener>& t);

 private:
  bool fourFingersBefore_ = false;
};

}  // namespace hf
