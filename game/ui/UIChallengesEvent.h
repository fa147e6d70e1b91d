// UIChallengesEvent: the challenge list's events, apart from UIChallenges so that receivers need
// not include the owner's header. UIChallenges::Event names the same types.
#pragma once

namespace hf {

class UIChallenge;

struct UIChallengesEvent {
  /// The entry to highlight was found (on every push of the list).
  struct CurrentChallengeFound {
    UIChallenge* currentChallenge = nullptr;
  };
};

}  // namespace hf
