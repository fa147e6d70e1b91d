// IService marks a plain game object (no scene presence) that ServiceLocator
// may create and hold: one instance per type, built with its constructor
// without arguments on the first request, kept until the engine run ends.
#pragma once

namespace hf {

class IService {
 public:
  virtual ~IService() = default;
};

}  // namespace hf
