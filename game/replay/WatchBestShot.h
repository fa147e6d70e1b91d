// WatchBestShot: on a challenge list entry, the play button (watchButton)
// for the level's best shot kept (ShotReplays::Best), shown only while there
// is one. Play() starts the level as the entry does, asks ShotReplayDirector
// to play the best shot once the level is ready, and goes back to the menus
// when the replay ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;
class GameObject;

class WatchBestShot : public Component {
 public:
  Handle<GameObject> watchButton;

  void Update() override;
  void Play();
  static void Describe(TypeBuilder<WatchBestShot>& t);

 private:
  int32_t Level() const;
};

}  // namespace hf
