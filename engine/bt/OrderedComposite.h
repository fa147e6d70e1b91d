// OrderedComposite: what Sequence and Selector share. It runs its children in
// order, one after another, within the same tick while they answer at once,
// and resumes at the running child on the next tick. The first child that
// answers the composite's deciding status ends the run with that status;
// when every child has answered otherwise (or had nothing to do), the run
// ends with the other outcome. A Sequence is decided by a Failure, a
// Selector by a Success.
#pragma once

#include <cstddef>

#include "engine/bt/Composite.h"

namespace hf::bt {

class OrderedComposite : public Composite {
 protected:
  /// `decidedBy` is Status::Success or Status::Failure.
  explicit OrderedComposite(Status decidedBy) : decidedBy_(decidedBy) {}

  Status OnExecute() override;
  void OnReset() override { current_ = 0; }

 private:
  Status decidedBy_;
  size_t current_ = 0;
};

}  // namespace hf::bt
