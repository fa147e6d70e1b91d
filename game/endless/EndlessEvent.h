// EndlessEvent: the endless run's events, apart from Endless so that receivers need not
// include the owner's header. Endless::Event names the same types.
#pragma once

namespace hf {

struct EndlessEvent {
  /// The player continues the run from the failure screen.
  struct TryAgain {};
};

}  // namespace hf
