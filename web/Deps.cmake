# The browser build's libraries, in place of the desktop's find_package: SDL2 and Bullet built
# for the browser by web/build-deps, the header-only libraries from their Debian packages
# (linked one by one into the build folder, as all of /usr/include would shadow the browser's
# C library), and the browser's own OpenAL.
set(EZ_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps/current)
if(NOT EXISTS ${EZ_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no browser build of SDL2 and Bullet in ${EZ_WEB_DEPS}: run web/build-deps (scripts/build web does)")
endif()

set(EZ_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${EZ_WEB_INCLUDE})
foreach(dir glm nlohmann)
  file(CREATE_LINK /usr/include/${dir} ${EZ_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

# Given with -I, not as a system folder: the browser's compiler puts its own SDL 1 headers in
# the system search path ahead of any other, and <SDL.h> must find SDL2's.
add_library(ez_web_sdl2 INTERFACE)
target_include_directories(ez_web_sdl2 INTERFACE ${EZ_WEB_DEPS}/include ${EZ_WEB_DEPS}/include/SDL2)
target_link_libraries(ez_web_sdl2 INTERFACE ${EZ_WEB_DEPS}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS ez_web_sdl2)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${EZ_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${EZ_WEB_INCLUDE})
# One thread in the page: the desktop's thread library has no counterpart to link.
add_library(Threads::Threads INTERFACE IMPORTED)

set(BULLET_INCLUDE_DIRS ${EZ_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${EZ_WEB_DEPS}/lib/libBulletDynamics.a ${EZ_WEB_DEPS}/lib/libBulletCollision.a
                     ${EZ_WEB_DEPS}/lib/libLinearMath.a)
set(OPENAL_INCLUDE_DIR "")
# Pragmas that quiet GCC's warnings are unknown to clang. Clang also finds unused private
# fields and constants GCC does not look for: shown, not fatal, so the browser build does not
# stop on a desktop-clean change.
add_compile_options(-Wno-unknown-warning-option -Wno-error=unused-private-field -Wno-error=unused-const-variable)
set(OPENAL_LIBRARY openal)
