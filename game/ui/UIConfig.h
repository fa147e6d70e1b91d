// UIConfig: which scene holds which screen, read from
// config/UIConfig.json. `scenePaths` is the authoring input: the scenes that
// hold screens. `screens` is baked from them by tools/bake_uiconfig at build
// time (one entry per root object carrying a UIScreen), so it never goes
// stale; the game only reads it. The asset found first is the one in the
// build's generated assets, where the bake writes.
#pragma once

#include <string>
#include <vector>

namespace hf {

template <class T>
class TypeBuilder;
class UIConfig {
 public:
  struct Screen {
    std::string sceneName;   ///< the scene that holds the screen
    std::string screenName;  ///< the screen object's name
    static void Describe(TypeBuilder<Screen>& t);
  };

  std::vector<std::string> scenePaths;
  std::vector<Screen> screens;

  const std::vector<Screen>& Screens() const { return screens; }
  /// The first entry named `screenName` (exact, case-sensitive), or null.
  const Screen* FindScreen(const std::string& screenName) const;

  static void Describe(TypeBuilder<UIConfig>& t);
};

}  // namespace hf
