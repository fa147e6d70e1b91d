// UIManager: the service that owns the one stack of open screens (index 0 the
// bottom, the last entry the top). Screens are opened by name: UIConfig says
// which scene holds the screen; that scene is loaded additively when it is not
// loaded yet (its screens then start hidden), the screen object is found by
// name and pushed. Screens below the top stay visible: the stack is a pile of
// overlays ordered by canvas sorting order (the stack index, or a controller's
// override).
//
// Frame timing of Open: when the screen's scene is loaded, the push happens
// within the call; when it must load, on the frame the load completes (the
// next frame). Two opens waiting for one scene load it once. Close, CloseAll
// and Back take effect at once.
//
// Notices: one push gives OnPush and OnOver to the pushed screen, then OnUnder
// to the screen below it; one close gives OnPop to the closed screen, then
// OnOver to the top (after every close, also when the closed one was not the
// top). Main thread only. In a window (not headless), each push logs
// "[UIManager] Opened NAME".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "game/core/IService.h"
#include "game/ui/UIConfig.h"

namespace hf {

class Scene;
class UIScreen;

class UIManager : public IService {
 public:
  /// The stack; entries whose objects were destroyed test absent until cleaned up.
  std::vector<Handle<UIScreen>> screens;
  /// A screen a developer can open and close from the debug tools; empty otherwise.
  std::string debugScreenName;

  /// The configuration asset, looked up on first use and again while it is missing.
  const UIConfig* Config();
  /// The top entry, or null when the stack is empty.
  UIScreen* TopScreen() const;
  /// The entry below the top, or null with fewer than two entries.
  UIScreen* PreviousScreen() const;

  /// Finds, loads if needed and pushes the screen; a name UIConfig does not
  /// list gives one error line and changes nothing.
  void Open(const std::string& screenName, bool changeCamera);
  /// Closes the topmost entry with that object name; nothing when there is none.
  void Close(const std::string& screenName);
  /// Closes the entry at that index; nothing when the index is out of range.
  void Close(int32_t screenIndex);
  void CloseAll();
  /// Closes the top entry; on an empty stack it does nothing.
  void Back();
  void DebugTestOpen();
  void DebugTestClose();

  /// Yields the screen's UIScreen once its scene is loaded, then completes;
  /// yields nothing (and logs) when the scene or the screen cannot be found.
  Observable<UIScreen*> LoadScreen(const std::string& screenName);
  /// Yields the scene once it is loaded, then completes (scene preparation);
  /// yields nothing when the scene cannot be loaded.
  Observable<Scene*> LoadScene(const std::string& sceneName);
  /// Gives every screen's canvas its sorting order; drops destroyed entries.
  void UpdateSortingOrders();

 private:
  void Push(UIScreen& screen, bool changeCamera);
  const UIConfig* config_ = nullptr;
};

}  // namespace hf
