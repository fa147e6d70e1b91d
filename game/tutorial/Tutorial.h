// Tutorial: one entry of the tutorial catalogue: its number (the key the
// player record and the tutorial tasks use) and the name task captions show.
#pragma once

#include <cstdint>
#include <string>

namespace hf {

template <class T>
class TypeBuilder;

struct Tutorial {
  int32_t id = 0;
  std::string name;

  int32_t ID() const { return id; }
  const std::string& Name() const { return name; }

  static void Describe(TypeBuilder<Tutorial>& t);
};

}  // namespace hf
