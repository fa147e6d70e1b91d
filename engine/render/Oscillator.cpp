/*
 * Drives the local position from a sine of elapsed time. Start() must run first, since it records
 * the origin and time that Update() measures from.
 */
#include "engine/render/Oscillator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hf {

HF_COMPONENT(Oscillator);

void Oscillator::Describe(TypeBuilder<Oscillator>& t) {
  t.Field("amplitude", &Oscillator::amplitude)
      .Field("frequency", &Oscillator::frequency)
      .Field("phase", &Oscillator::phase);
}

void Oscillator::Start() {
  origin_ = transform().localPosition();
  startTime_ = Time::Now();
}

void Oscillator::Update() {
  // Subtracts in double before narrowing, which keeps the fraction precise after a long run.
  float t = float(Time::Now() - startTime_);
  Vec3 off;
  for (int a = 0; a < 3; ++a)
    off[a] = amplitude[a] * std::sin(2 * kPi * (t * frequency[a] + phase[a]));
  // Set from the origin each time rather than added to the last position, so errors do not build
  // up; other changes to the local position are overwritten.
  transform().SetLocalPosition(origin_ + off);
}

}  // namespace hf
