# The browser build, configured with emscripten's toolchain (cmake --preset web,
# or bash web.sh). Included from the top-level CMakeLists.txt in place of the
# desktop set-up: no SDL, no JDK, no tests; the asset pack comes from a native
# build (TIDYMOOR_WEB_ASSETS) because its generator cannot run in the browser.

set(TIDYMOOR_TESTS OFF CACHE BOOL "" FORCE)
set(TIDYMOOR_ASSET_PACK OFF CACHE BOOL "" FORCE)
set(TIDYMOOR_WITHOUT_JAVA ON CACHE BOOL "" FORCE)
set(TIDYMOOR_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build-webhost/assets" CACHE PATH
    "The generated asset pack to ship (build it natively: cmake --build build-webhost --target asset_pack)")
set(TIDYMOOR_WEB_STB "/usr/include/stb" CACHE PATH "Debian's libstb-dev headers")
set(TIDYMOOR_ASSET_DIR ${TIDYMOOR_WEB_ASSETS})
# emcc is clang: its name for GCC's -Wshadow=local.
list(TRANSFORM TIDYMOOR_WARNINGS REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")

if(NOT EXISTS "${TIDYMOOR_WEB_STB}/stb_image.h" OR NOT EXISTS "${TIDYMOOR_WEB_STB}/stb_truetype.h")
  message(FATAL_ERROR "stb_image.h and stb_truetype.h not found in ${TIDYMOOR_WEB_STB}: apt-get install libstb-dev")
endif()

# pugixml, compiled from Debian's source package (the -dev package ships only
# the headers and host libraries).
set(TIDYMOOR_PUGIXML_SOURCE "${CMAKE_BINARY_DIR}/_deps/pugixml" CACHE PATH "pugixml's source, from Debian")
if(NOT EXISTS "${TIDYMOOR_PUGIXML_SOURCE}/src/pugixml.cpp")
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fetch_pugixml.sh "${TIDYMOOR_PUGIXML_SOURCE}"
    RESULT_VARIABLE _tm_pugi_rc)
  if(NOT _tm_pugi_rc EQUAL 0 OR NOT EXISTS "${TIDYMOOR_PUGIXML_SOURCE}/src/pugixml.cpp")
    message(FATAL_ERROR "could not unpack Debian's pugixml source into ${TIDYMOOR_PUGIXML_SOURCE}")
  endif()
endif()
add_library(pugixml STATIC "${TIDYMOOR_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${TIDYMOOR_PUGIXML_SOURCE}/src")
add_library(pugixml::pugixml ALIAS pugixml)

add_subdirectory(${CMAKE_SOURCE_DIR}/engine ${CMAKE_BINARY_DIR}/engine)
add_subdirectory(${CMAKE_SOURCE_DIR}/game ${CMAKE_BINARY_DIR}/game)

# ---- the page: index.html, the program, and the asset pack as a preloaded file system
set(TM_WEB_OUT ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${TM_WEB_OUT})

add_executable(tidymoor_web ${CMAKE_SOURCE_DIR}/game/web/web_main.cpp)
target_link_libraries(tidymoor_web PRIVATE tidymoor_game)
target_compile_options(tidymoor_web PRIVATE ${TIDYMOOR_WARNINGS})
set_target_properties(tidymoor_web PROPERTIES
  OUTPUT_NAME tidymoor
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${TM_WEB_OUT}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/web_pre.js")
target_link_options(tidymoor_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMAX_WEBGL_VERSION=1
  -sMIN_WEBGL_VERSION=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_tidymoor_status','_tidymoor_release','_tidymoor_dump','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS_createPath','FS_createDataFile','FS_createPreloadedFile','addRunDependency','removeRunDependency']"
  -lidbfs.js
  --pre-js "${CMAKE_CURRENT_LIST_DIR}/web_pre.js")

# The asset pack, packaged apart from the program so a code change does not repack it.
set(TM_WEB_ASSET_STAMP "${TIDYMOOR_WEB_ASSETS}/../tools/assetgen/asset_pack.stamp")
file(GLOB_RECURSE _tm_web_assets CONFIGURE_DEPENDS "${TIDYMOOR_WEB_ASSETS}/*")
if(NOT _tm_web_assets)
  message(WARNING "no asset pack in ${TIDYMOOR_WEB_ASSETS}: the page will show placeholders "
                  "(bash web.sh builds it first)")
endif()
find_program(TM_FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools NO_DEFAULT_PATH)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${TM_WEB_OUT}/assets.data ${TM_WEB_OUT}/assets.js
  COMMAND ${Python3_EXECUTABLE} /usr/share/emscripten/tools/file_packager.py ${TM_WEB_OUT}/assets.data
          --preload "${TIDYMOOR_WEB_ASSETS}@/assets" --js-output=${TM_WEB_OUT}/assets.js --no-node
  DEPENDS ${_tm_web_assets}
  COMMENT "Packaging the asset pack for the page"
  VERBATIM)
add_custom_command(
  OUTPUT ${TM_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/shell/index.html ${TM_WEB_OUT}/index.html
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/shell/index.html
  VERBATIM)
add_custom_target(tidymoor_page ALL DEPENDS ${TM_WEB_OUT}/assets.data ${TM_WEB_OUT}/assets.js ${TM_WEB_OUT}/index.html)
add_dependencies(tidymoor_page tidymoor_web)
