// Cheat: keyboard shortcuts inside a challenge level, for testers.
//  - K: the level counts as won with three stars (recorded in the player
//    record), the games-for-ads counter goes back to 0, and the success
//    screen opens with its instant three-star tally.
//  - L: publishes UISuccess::Event::NextLevel, then goes on to the next
//    challenge when there is one and the star total reaches what it needs;
//    otherwise unloads the level and the environment scene and opens the
//    start screen over the menu, with the free-coins glow.
// "Inside a level" means a challenge is being played: the level mode is
// Challenge and the active scene is the scene of Level::lastLoadedChallenge;
// elsewhere (menus, endless runs) the keys do nothing. Added to the console's
// object in development runs.
#pragma once

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class Cheat : public Component {
 public:
  void Update() override;
  /// The K key's action.
  static void CompleteLevel();
  /// The L key's action.
  static void NextLevel();
  /// Whether a challenge level is being played (see the header's note).
  static bool InChallengeLevel();

  static void Describe(TypeBuilder<Cheat>&) {}
};

}  // namespace hf
