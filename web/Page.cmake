# The page: endzone.js and endzone.wasm with the content and the fonts (cut to the characters
# drawn) packed into endzone.data, and our own index.html, service worker, manifest and icons
# next to them; each text and binary file also precompressed as .br and .gz for the server.
target_link_options(endzone PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  --js-library ${CMAKE_SOURCE_DIR}/web/page-calls.js
  # The browser's OpenAL resumes its audio context on the first tap with the first of these.
  # Their names begin with '$', which the build's shell would eat: read from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${EZ_FONT_FILE}@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${EZ_FALLBACK_FILE}@/fonts/fallback.ttf")
add_dependencies(endzone page_fonts)
set_target_properties(endzone PROPERTIES SUFFIX .js)
file(GLOB_RECURSE EZ_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
# The page's own messages are the language tables' "web_" terms, written into index.html as one
# object by language code.
file(GLOB EZ_PAGE_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/i18n/*.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${EZ_PAGE_TABLES})
set(EZ_PAGE_TERMS "")
foreach(table ${EZ_PAGE_TABLES})
  get_filename_component(code ${table} NAME_WE)
  file(READ ${table} json)
  set(terms "")
  foreach(key web_no_webgl web_download_failed web_context_lost web_retry)
    string(JSON text ERROR_VARIABLE missing GET "${json}" ${key})
    if(NOT missing)
      string(REPLACE "\\" "\\\\" text "${text}")
      string(REPLACE "\"" "\\\"" text "${text}")
      string(APPEND terms "\"${key}\": \"${text}\", ")
    endif()
  endforeach()
  string(APPEND EZ_PAGE_TERMS "\"${code}\": { ${terms}}, ")
endforeach()
set(EZ_PAGE_TERMS "{ ${EZ_PAGE_TERMS}}")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
set(EZ_PAGE_SOURCES index.html sw.js manifest.webmanifest)
foreach(file sw.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
set_property(TARGET endzone APPEND PROPERTY LINK_DEPENDS ${EZ_FONT_FILE} ${EZ_FALLBACK_FILE} ${EZ_WEB_CONTENT}
             ${CMAKE_SOURCE_DIR}/web/page-calls.js ${CMAKE_SOURCE_DIR}/web/index.html)

foreach(size 192 512)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png
                     COMMAND ${CMAKE_SOURCE_DIR}/web/make-icon ${size} ${CMAKE_BINARY_DIR}/icon-${size}.png
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/make-icon VERBATIM)
  list(APPEND EZ_PAGE_ICONS ${CMAKE_BINARY_DIR}/icon-${size}.png)
endforeach()
add_custom_target(page_icons ALL DEPENDS ${EZ_PAGE_ICONS})

# Precompressed once here, at the strongest settings, rather than by the server on every
# request: web/serve.js, or any server told to (README.md), sends the .br or .gz the browser
# accepts.
find_program(EZ_BROTLI brotli REQUIRED)
find_program(EZ_GZIP gzip REQUIRED)
set(EZ_COMPRESS)
foreach(file ${EZ_PAGE_SOURCES} endzone.js endzone.wasm endzone.data)
  list(APPEND EZ_COMPRESS COMMAND ${EZ_BROTLI} -f -q 11 -k ${CMAKE_BINARY_DIR}/${file}
                          COMMAND ${EZ_GZIP} -f -9 -n -k ${CMAKE_BINARY_DIR}/${file})
endforeach()
add_custom_command(TARGET endzone POST_BUILD ${EZ_COMPRESS} VERBATIM)
