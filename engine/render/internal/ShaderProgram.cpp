/*
 * Compiles a vertex and a fragment shader, links them into one program and uploads uniform values
 * to it. Build stores the program id only once linking has succeeded, and valid() tests that id.
 * The Set overloads write to whichever program is bound, so Use has to come first.
 */
#include "engine/render/internal/ShaderProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace hf {
namespace {
GLuint Compile(const std::string& name, GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    HF_LOG_ERROR("shader '{}' ({}) does not compile: {}", name,
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vs, const char* fs) {
  name_ = name;
  GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
  // Both stages are compiled before this check, so a single build logs the errors of both; a stage
  // that did compile is freed here.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL only flags attached shaders for deletion, so they go away with the program, including on
  // the link failure path below.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    HF_LOG_ERROR("shader '{}' does not link: {}", name, log);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void ShaderProgram::Use() const {
  glUseProgram(program_);
}
// Gives -1 for a name that is not an active uniform; GL silently ignores a Set at -1.
int ShaderProgram::Location(const char* uniform) const {
  return glGetUniformLocation(program_, uniform);
}
void ShaderProgram::Set(int loc, const Mat4& m) const {
  glUniformMatrix4fv(loc, 1, GL_FALSE, m.Data());
}
void ShaderProgram::Set(int loc, Color c) const {
  glUniform4f(loc, c.r, c.g, c.b, c.a);
}
void ShaderProgram::Set(int loc, Vec3 v) const {
  glUniform3f(loc, v.x, v.y, v.z);
}
void ShaderProgram::Set(int loc, int v) const {
  glUniform1i(loc, v);
}
void ShaderProgram::Set(int loc, float v) const {
  glUniform1f(loc, v);
}

}  // namespace hf
