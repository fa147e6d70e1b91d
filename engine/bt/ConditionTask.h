// ConditionTask: the question of a condition node, asked once per
// evaluation (each time the node is ticked). Register a task with
// HF_TYPE_OF(T, bt::ConditionTask).
#pragma once

#include <string>

namespace hf::bt {

class ConditionTask {
 public:
  virtual ~ConditionTask() = default;

  bool Check() { return OnCheck(); }
  virtual std::string Caption() const;

 protected:
  virtual bool OnCheck() = 0;
};

}  // namespace hf::bt
