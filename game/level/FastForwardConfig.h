// FastForwardConfig: the level time scale, config/FastForwardConfig.json.
// Instance() loads it on first request and keeps it for the engine run (null,
// with one error line, when the asset is missing; asked again on the next
// request).
// SetToFastForwardSpeed, SetToNormalSpeed and Pause set the engine's time
// scale to fastForwardSpeed, 1 and 0.
#pragma once

namespace hf {

template <class T>
class TypeBuilder;
class FastForwardConfig {
 public:
  /// The engine time scale of play inside a level.
  float fastForwardSpeed = 1;

  static FastForwardConfig* Instance();

  void SetToFastForwardSpeed() const;
  void SetToNormalSpeed() const;
  void Pause() const;

  static void Describe(TypeBuilder<FastForwardConfig>& t);
};

}  // namespace hf
