/*
 * Holds one process-wide running total, which is only added to.
 */
#include "engine/core/internal/PhaseClock.h"

namespace hf {

namespace {
double g_physicsSeconds = 0;
}

double PhaseClock::PhysicsSeconds() {
  return g_physicsSeconds;
}

void PhaseClock::AddPhysics(double seconds) {
  g_physicsSeconds += seconds;
}

}  // namespace hf
