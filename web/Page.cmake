# The page: endzone.js and endzone.wasm with the content and the fonts (the fallback cut to
# the tables' characters) packed into endzone.data, and our own index.html next to them.
target_link_options(endzone PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  # The browser's OpenAL resumes its audio context on the first tap with the first of these.
  # Their names begin with '$', which the build's shell would eat: read from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${EZ_FALLBACK_FILE}@${EZ_FALLBACK_FILE}")
add_dependencies(endzone fallback_font)
set_property(TARGET endzone APPEND PROPERTY LINK_DEPENDS ${EZ_FALLBACK_FILE})
set_target_properties(endzone PROPERTIES SUFFIX .js)
set_property(TARGET endzone APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
file(GLOB_RECURSE EZ_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET endzone APPEND PROPERTY LINK_DEPENDS ${EZ_WEB_CONTENT})
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
