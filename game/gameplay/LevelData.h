// LevelData: the level data object, one per level scene (a scene singleton:
// a second one destroys itself). It shows the level's counter, intro, outro
// and fireworks objects at the right moments (each may be absent), titles the
// level, puts the boundaries on their physics layer and tells the start object
// when a level starts and ends (Event::Start, Event::Destroyed).
//   created:  once the player has seen tutorial 0, the first LoadingDone after
//             this moment shows the counter (challenge, or a fresh endless run)
//             or the intro (an endless run under way; nothing before tutorial 2)
//   first run: boundaries, title, Event::Start, and the endless outro: 1 s
//             after an EndlessMiss, and at once on a TryAgain (which also
//             clears the ball's point flag)
//   destroyed: Event::Destroyed
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/gameplay/LevelDataEvent.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

template <class T>
class TypeBuilder;

class LevelData : public Singleton<LevelData> {
 public:
  using Event = LevelDataEvent;

  static constexpr const char* kBoundariesName = "Boundaries ";  // the trailing blank is the name
  static constexpr int kBoundaryLayer = 9;
  static constexpr double kOutroDelay = 1.0;

  Handle<GameObject> levelCounter;
  Handle<GameObject> intro;
  Handle<GameObject> outro;
  Handle<GameObject> fireworks;
  Handle<Ragdoll> levelRagdoll;
  Handle<GameObject> boundaries;
  Handle<ui::Text> level;
  std::string levelTerm = "Level/Title";
  std::string endlessTerm = "Level/Endless";
  /// The level's element: the names of the root objects, comma-separated,
  /// that make its 3-star hoop reachable. The game never reads it; the level
  /// validator takes them out and checks that the 3-star hoop is lost.
  std::string element;

  void ShowFireworks();

  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<LevelData>& t);

 protected:
  void SingletonAwake() override;

 private:
  static void Show(const Handle<GameObject>& object);
  void OnLoadingDone();
  bool registered_ = false;
};

}  // namespace hf
