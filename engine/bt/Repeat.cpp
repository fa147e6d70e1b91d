/*
 * Ticks one child and hides its finished answers behind Running until the run limit or the wanted
 * answer is reached.
 */
#include "engine/bt/Repeat.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Repeat, Node);

void Repeat::Describe(TypeBuilder<Repeat>& t) {
  t.Field("times", &Repeat::times).Field("until", &Repeat::until);
}

std::string Repeat::Caption() const {
  if (!until.empty()) return "Repeat until " + until;
  if (times > 0) return "Repeat " + std::to_string(times) + " times";
  return "Repeat forever";
}

Status Repeat::OnExecute() {
  if (!child) return Status::Optional;
  // A fresh start clears the count; while running it carries over between ticks. With times = 3
  // and no until, two finished runs return Running and the third returns its answer.
  if (status() != Status::Running) runs_ = 0;
  Status s = child->Execute();
  if (s == Status::Running) return Status::Running;
  if (s == Status::Optional) return Status::Optional;
  child->Reset();
  if ((until == "success" && s == Status::Success) || (until == "failure" && s == Status::Failure))
    return s;
  ++runs_;
  if (times > 0 && runs_ >= times) return s;
  return Status::Running;
}

}  // namespace hf::bt
