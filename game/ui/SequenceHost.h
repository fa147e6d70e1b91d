// SequenceHost: the owner of timed sequences started by services and free
// functions (the screen manager's scene preparation, the scene loader),
// which are no scene objects themselves. One hidden object per engine,
// kept across scene loads, made on first use; its sequences end with the
// engine. Main thread only.
//
// In the sequences themselves, lambdas handed to WaitUntil capture by
// reference only (the sequence's locals live as long as it waits): with the
// compiler we build with, a by-value capture of a string in a co_await whose
// condition already holds was seen freed with a garbage size.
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
