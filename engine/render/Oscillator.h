// Oscillator component: moves its object back and forth around where it
// started, pos = start + amplitude * sin(2 pi (t * frequency + phase)) per
// axis, on scaled time. Demo scenes and tools use it to show trails and
// motion without game code.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;

class Oscillator : public Component {
 public:
  Vec3 amplitude{0, 1, 0};  ///< metres per axis
  Vec3 frequency{0, 1, 0};  ///< cycles per second per axis
  Vec3 phase{0, 0, 0};      ///< fraction of a cycle per axis

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<Oscillator>& t);

 private:
  Vec3 origin_;
  double startTime_ = 0;
};

}  // namespace hf
