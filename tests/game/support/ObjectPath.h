// FindByPath: an object by its path from a root object of the engine's
// scenes ("UISuccess/Reward/OK"), hidden ones too. A missing object is a
// test failure naming the path, and null.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace hf::test {

inline GameObject* FindByPath(Engine& engine, const std::string& path) {
  size_t slash = path.find('/');
  GameObject* o = engine.Find(path.substr(0, slash));
  if (o && slash != std::string::npos) {
    Transform* t = o->transform().Find(path.substr(slash + 1));
    o = t ? &t->gameObject() : nullptr;
  }
  if (!o) ADD_FAILURE() << "no object " << path;
  return o;
}

}  // namespace hf::test
