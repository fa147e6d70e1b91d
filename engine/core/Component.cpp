/*
 * Folds object activity, the enabled flag and destruction into live_, and calls the enable and
 * disable hooks only when it changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hf {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  if (!owner_) return;
  bool objectActive = owner_->activeInHierarchy() && !IsDestroying();
  // Ignores enabled_, so a disabled component still wakes with its object.
  if (objectActive && !awoken_) {
    awoken_ = true;
    Awake();
  }
  bool shouldLive = objectActive && enabled_;
  if (shouldLive == live_) return;
  live_ = shouldLive;
  if (live_) {
    OnEnable();
    // Keeps an off-and-on toggle before the start from queueing it twice.
    if (!started_ && !startPending_) {
      startPending_ = true;
      Engine::Get().QueueStart(this);
    }
  } else {
    OnDisable();
    disabled_.Invoke();
  }
}

}  // namespace hf
