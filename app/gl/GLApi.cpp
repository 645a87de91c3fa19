/*
 * Gives each listed GL entry point its storage, null at first; Load then fills the pointers one by
 * one by name through SDL and stops at the first it cannot find.
 */
#include "app/gl/GLApi.h"

#include <SDL2/SDL_video.h>

#include "engine/Log.h"

namespace gl {

#define EZ_GL_DEFINE(type, name) type name = nullptr;
EZ_GL_FUNCTIONS(EZ_GL_DEFINE)
#undef EZ_GL_DEFINE

bool Load() {
#define EZ_GL_RESOLVE(type, name)                                            \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));         \
  if (!name) {                                                               \
    Log::Warning("the GL context has no gl%s", #name);                       \
    return false;                                                            \
  }
  EZ_GL_FUNCTIONS(EZ_GL_RESOLVE)
#undef EZ_GL_RESOLVE
  return true;
}

}  // namespace gl
