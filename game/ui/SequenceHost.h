// SequenceHost: the owner of timed sequences started by services and free
// functions (the screen manager's scene preparation, the scene loader),
// which are no scene objects themselves. One hidden object per engine,
// kept across scene loads, made on first use; its sequences end with the
// engine. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Sequence.h"

namespace hf {

template <class T>
class TypeBuilder;

class SequenceHost : public Component {
 public:
  /// The current engine's host, made on first use.
  static SequenceHost& Get();
  /// Starts `sequence` owned by the host (it runs at once up to its first wait).
  static SequenceRef Start(Sequence sequence);

  static void Describe(TypeBuilder<SequenceHost>&) {}
};

}  // namespace hf
