# The browser build (emscripten). The libraries come from scripts/web/build-deps.sh, which
# builds Debian's source packages into HOOKSTONE_WEB_DEPS; the sounds from a native build's
# synthesizer (HOOKSTONE_WEB_SOUNDS), since the synthesizer is a build tool, not part of the page.
set(HOOKSTONE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web libraries' install folder")
set(HOOKSTONE_WEB_SOUNDS "" CACHE PATH "A native build's generated/ folder holding the synthesized sounds")
set(HOOKSTONE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
if(NOT EXISTS "${HOOKSTONE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${HOOKSTONE_WEB_DEPS}: run scripts/web/build-deps.sh (make web does)")
endif()

# Content is preloaded into the page's file system at these paths.
set(HOOKSTONE_DATA_DIR "/content/data")
set(HOOKSTONE_GENERATED_DIR "/content/generated")

set(deps "${HOOKSTONE_WEB_DEPS}")
# The libc++ gaps of this emscripten, filled for the web build only.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# Its clang looks up coroutines in std::experimental, as the compatibility header arranges.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game reports bad scripts and options by exceptions; emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# An imported target under the name the native build's find_package gives, over files by path.
function(hookstone_web_library name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${deps}/include" ${arg_INCLUDES})
  set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${arg_LIBS})
  set_property(TARGET ${name} PROPERTY INTERFACE_COMPILE_OPTIONS ${arg_OPTIONS})
  set_property(TARGET ${name} PROPERTY INTERFACE_LINK_OPTIONS ${arg_OPTIONS})
endfunction()
hookstone_web_library(nlohmann_json::nlohmann_json)
hookstone_web_library(glm::glm)
hookstone_web_library(box2d::box2d LIBS "${deps}/lib/libbox2d.a")
hookstone_web_library(SQLite::SQLite3 LIBS "${deps}/lib/libsqlite3.a")
# By path: -lSDL2_mixer would quietly switch on emscripten's downloading port, and
# -sUSE_SDL=0 keeps its old SDL 1 headers out of the way.
hookstone_web_library(PkgConfig::SDL2
  INCLUDES "${deps}/include/SDL2"
  LIBS "${deps}/lib/libSDL2_ttf.a" "${deps}/lib/libSDL2_mixer.a" "${deps}/lib/libSDL2_image.a"
       "${deps}/lib/libfreetype.a" "${deps}/lib/libSDL2.a"
  OPTIONS "-sUSE_SDL=0")

# Makes the target the page: hookstone.js, .wasm and .data beside index.html. The same
# hookstone.js runs headless under node.
function(hookstone_web_page target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set(preload
    "--preload-file=${CMAKE_SOURCE_DIR}/data@${HOOKSTONE_DATA_DIR}"
    "--preload-file=${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "--preload-file=${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  if(HOOKSTONE_WEB_SOUNDS)
    list(APPEND preload "--preload-file=${HOOKSTONE_WEB_SOUNDS}@${HOOKSTONE_GENERATED_DIR}")
  endif()
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sFETCH=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','ccall']"
    # SDL 2.26 calls these JavaScript helpers; from a file, since a '$' does not survive the link line.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    -sMINIFY_HTML=0
    "--extern-pre-js=${CMAKE_SOURCE_DIR}/web/node-start.js"
    ${preload})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${HOOKSTONE_WEB_OUT}"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-start.js;${CMAKE_SOURCE_DIR}/web/library-functions.json")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html" "${HOOKSTONE_WEB_OUT}/index.html"
    VERBATIM)
endfunction()
