// Launcher: the start object of the program's first scene "Launcher". When
// it first runs it opens the start screen (SceneLoaderConfig::StartScreenName, with
// the camera change) behind the loading screen, which closes once the start
// screen is up; it initialises the games service, asks for 60 frames per
// second, and turns `menuCamera` off while a level is loaded
// (LevelData::Event::Start / Destroyed).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace hf {

template <class T>
class TypeBuilder;

class Launcher : public Component {
 public:
  static constexpr int kTargetFrameRate = 60;

  Handle<Camera> menuCamera;

  void Start() override;
  static void Describe(TypeBuilder<Launcher>& t);
};

}  // namespace hf
