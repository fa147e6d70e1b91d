// Wait: an action task that ends after `seconds` of game time (scaled time,
// so it holds while the game is paused).
#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Wait : public ActionTask {
 public:
  Param<float> seconds = 1.0f;

  std::string Caption() const override { return "Wait " + seconds.Text() + " s"; }
  static void Describe(TypeBuilder<Wait>& t);

 protected:
  void OnExecute() override;
  void OnUpdate() override;

 private:
  double start_ = 0;
};

}  // namespace hf::bt
