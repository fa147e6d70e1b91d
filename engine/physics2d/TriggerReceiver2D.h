// TriggerReceiver2D: the interface a component implements to hear 2D
// trigger entries (see Collider2D for who is told and when).
#pragma once

namespace hf {

class Collider2D;

/// Implemented by components that want 2D trigger entries.
class TriggerReceiver2D {
 public:
  virtual ~TriggerReceiver2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace hf
