/*
 * Compiles two stages and links them into one program; on failure it logs the reason, returns
 * false and keeps no GL object from the attempt.
 */
#include "app/gl/ShaderProgram.h"

#include "engine/Log.h"

namespace {
// Returns 0 on failure, which GL never gives to a real shader, so the caller can test the handle
// itself.
GLuint Compile(const char* name, GLenum stage, const char* source) {
  GLuint s = gl::CreateShader(stage);
  gl::ShaderSource(s, 1, &source, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = "";
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Warning("shader %s (%s stage) does not compile: %s", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 log);
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertex, const char* fragment,
                          const char* const* attributes) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  // Compiled even if the vertex stage failed, so one run reports the errors of both.
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return false;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vs);
  gl::AttachShader(program_, fs);
  // Bindings take effect at the next link, so they have to come before it. A null list leaves the
  // locations to the linker.
  for (GLuint i = 0; attributes && attributes[i]; ++i) gl::BindAttribLocation(program_, i, attributes[i]);
  gl::LinkProgram(program_);
  // An attached shader is only marked for deletion here and goes away with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = "";
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log::Warning("shader %s does not link: %s", name, log);
    gl::DeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

GLint ShaderProgram::Uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }
