// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#pragma once

#include "app/gl/GLApi.h"

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Attributes are bound to the locations of their index in `attributes` (nullptr-ended).
  // False, with a warning carrying the compiler's log, when either stage or the link fails.
  bool Build(const char* name, const char* vertex, const char* fragment, const char* const* attributes);
  GLint Uniform(const char* name) const;
  void Use() const { gl::UseProgram(program_); }
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
};
