// A linked GLSL program (vertex + fragment) with cached uniform locations.
// Compile and link errors are logged with the program's name and leave the
// program invalid; drawing with an invalid program is skipped by the caller.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace hf {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Needs a current GL context. Returns false (logged) on failure.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  void Use() const;
  /// Location of a uniform (look it up once, after Build).
  int Location(const char* uniform) const;

  void Set(int location, const Mat4& m) const;
  void Set(int location, Color c) const;
  void Set(int location, Vec3 v) const;
  void Set(int location, int v) const;
  void Set(int location, float v) const;

 private:
  uint32_t program_ = 0;
  std::string name_;
};

}  // namespace hf
