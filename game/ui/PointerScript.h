// PointerScript: the prize wheel's fixed pointer. Its 2D trigger box reads the
// amount of every wheel segment that enters it: the integer written in the
// text of the segment's first child (a text that is not a plain decimal
// integer leaves `winnings` as it was, silently). The box is on only while
// the wheel spins (SpinToWinScript switches it); the pointer itself switches
// it off when it starts, and becomes the current instance then.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/TriggerReceiver2D.h"

namespace hf {

template <class T>
class TypeBuilder;

class PointerScript : public Component, public TriggerReceiver2D {
 public:
  /// The pointer that started last, or null.
  /// The registered instance, or null when there is none.
  static PointerScript* TryGet() { return instance_.Get(); }
  static PointerScript* Instance() { return TryGet(); }

  /// The amount of the last segment that entered the trigger.
  int32_t winnings = 0;
  Handle<BoxCollider2D> triggerBox;

  void SetTriggerOn(bool on);
  /// The amount a segment's text states, or none for anything but a decimal integer.
  static bool ParseAmount(const std::string& text, int32_t& amount);

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  static void Describe(TypeBuilder<PointerScript>& t);

 private:
  static inline Handle<PointerScript> instance_;
};

}  // namespace hf
