// SceneLoader: every change of level goes through here. One loading sequence
// closes all screens, opens the loading screen, unloads a list of scenes, loads
// another list additively (optionally making one of them the active scene),
// closes the loading screen and publishes SceneLoader::Event::LoadingDone.
//
// Frames: each unload is waited for (a frame), then one more frame passes;
// each load is waited for until the scene reports loaded. With both lists
// empty the whole sequence runs within the call. A path is a scene name or a
// path ("scenes/Level1.json"); absent or empty entries are skipped, and the
// index to activate counts positions in the list, skipped ones included.
// A scene that cannot be loaded (no such file) gives one error line and is
// skipped, so a sequence never waits for ever.
//
// The stream forms are lazy: nothing runs until subscribed, each subscription
// runs a new sequence, and disposing a subscription does not stop a sequence
// that has started (it only drops the emission). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"
#include "game/ui/SceneLoaderEvent.h"

namespace hf {

class SceneLoader {
 public:
  using Event = SceneLoaderEvent;

  using Paths = std::vector<std::string>;

  static Observable<Unit> RunAsObservable(Paths pathsToLoad, Paths pathsToUnload,
                                          std::optional<int> sceneIndexToActivate = std::nullopt);
  static void Run(Paths pathsToLoad, Paths pathsToUnload,
                  std::optional<int> sceneIndexToActivate = std::nullopt);
  /// The same with an index to activate. Also keeps a call written with braced
  /// lists ({"Level1", "Environment"}, {}, 0) on the list form: without it the
  /// int would pick the single-path form and read the pair as one string.
  static Observable<Unit> RunAsObservable(Paths pathsToLoad, Paths pathsToUnload,
                                          int sceneIndexToActivate) {
    return RunAsObservable(std::move(pathsToLoad), std::move(pathsToUnload),
                           std::optional<int>(sceneIndexToActivate));
  }
  static void Run(Paths pathsToLoad, Paths pathsToUnload, int sceneIndexToActivate) {
    Run(std::move(pathsToLoad), std::move(pathsToUnload), std::optional<int>(sceneIndexToActivate));
  }
  static Observable<Unit> RunAsObservable(const std::string& pathToLoad,
                                          const std::string& pathToUnload, bool activateScene);
  static void Run(const std::string& pathToLoad, const std::string& pathToUnload,
                  bool activateScene);
  static Observable<Unit> ReloadAsObservable(const std::string& pathToReload, bool activateScene);
  static void Reload(const std::string& pathToReload, bool activateScene);

  /// Share of the scenes of the running sequences that are done, 0..1; 1 when none runs.
  static float Progress();
  /// A loading sequence is under way (its scenes are not all done yet).
  static bool IsLoading();
};

}  // namespace hf
