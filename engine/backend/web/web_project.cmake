# The browser build, configured with emscripten's toolchain (cmake --preset web,
# or bash web.sh). Included from the top-level CMakeLists.txt in place of the
# desktop set-up: no SDL, no JDK, no tests; the asset pack comes from a native
# build (TIDYMOOR_WEB_ASSETS) because its generator cannot run in the browser.

set(TIDYMOOR_TESTS OFF CACHE BOOL "" FORCE)
set(TIDYMOOR_ASSET_PACK OFF CACHE BOOL "" FORCE)
set(TIDYMOOR_WITHOUT_JAVA ON CACHE BOOL "" FORCE)
set(TIDYMOOR_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build-webhost/assets" CACHE PATH
    "The generated asset pack to ship (build it natively: cmake --build build-webhost --target asset_pack)")
set(TIDYMOOR_WEB_ICONS "${TIDYMOOR_WEB_ASSETS}/../web-icons" CACHE PATH
    "The page's icons, drawn by the asset generator beside the pack (cmake --build build-webhost --target web_icons)")
set(TIDYMOOR_WEB_STB "/usr/include/stb" CACHE PATH "Debian's libstb-dev headers")
# A page is fetched before it runs: small beats fast by a little.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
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

# ---- the page: index.html, the program, the asset pack file by file with its
# index, the service worker that keeps them, the web app manifest and icons.
# The page users get is dist/; with TIDYMOOR_WEB_TEST_HOOKS the same code is
# also built as the test page, dist-test/, which takes the game's options from
# its address and answers the tests through window.tidymoor.
option(TIDYMOOR_WEB_TEST_HOOKS "Also build the test page (dist-test/) with the hooks the browser tests use" OFF)
set(TM_WEB_SHELL ${CMAKE_CURRENT_LIST_DIR}/shell)

# The pack's files are served as they are, each under its own name.
file(GLOB_RECURSE _tm_web_assets CONFIGURE_DEPENDS "${TIDYMOOR_WEB_ASSETS}/*")
if(NOT _tm_web_assets)
  message(WARNING "no asset pack in ${TIDYMOOR_WEB_ASSETS}: the page will show placeholders "
                  "(bash web.sh builds it first)")
endif()
file(GLOB _tm_web_icons CONFIGURE_DEPENDS "${TIDYMOOR_WEB_ICONS}/*.png")
if(NOT _tm_web_icons)
  message(FATAL_ERROR "no icons in ${TIDYMOOR_WEB_ICONS}: build them natively "
                      "(cmake --build build-webhost --target web_icons; bash web.sh does)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(tm_web_page target out hooks)
  file(MAKE_DIRECTORY ${out})
  set(pre_js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web_pack.js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web_pre.js)
  set(sources ${CMAKE_SOURCE_DIR}/game/web/web_main.cpp ${CMAKE_SOURCE_DIR}/game/web/AssetPlan.cpp)
  set(exported "'_main','_malloc','_free'")
  if(hooks)
    list(APPEND pre_js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web_hooks.js)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/game/web/TestHooks.cpp)
    string(APPEND exported ",'_tidymoor_status','_tidymoor_release','_tidymoor_dump','_tidymoor_screens'")
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tidymoor_game)
  target_compile_options(${target} PRIVATE ${TIDYMOOR_WARNINGS})
  if(hooks)
    target_compile_definitions(${target} PRIVATE TIDYMOOR_WEB_TEST_HOOKS)
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME tidymoor
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${out}
    LINK_DEPENDS "${pre_js}")
  set(pre_js_options)
  foreach(js ${pre_js})
    list(APPEND pre_js_options "SHELL:--pre-js ${js}")
  endforeach()
  target_link_options(${target} PRIVATE
    -Os
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=1
    -sMIN_WEBGL_VERSION=1
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=[${exported}]"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    -lidbfs.js
    ${pre_js_options})

  set(stamp ${CMAKE_BINARY_DIR}/${target}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}/assets ${out}/icons
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TIDYMOOR_WEB_ASSETS} ${out}/assets
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TIDYMOOR_WEB_ICONS} ${out}/icons
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_page.py --dist ${out} --shell ${TM_WEB_SHELL}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${_tm_web_assets} ${_tm_web_icons} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_page.py
            ${TM_WEB_SHELL}/index.html ${TM_WEB_SHELL}/sw.js ${TM_WEB_SHELL}/manifest.webmanifest
    COMMENT "Putting the page together in ${out}"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${stamp})
endfunction()

tm_web_page(tidymoor_web ${CMAKE_BINARY_DIR}/dist OFF)
set(_tm_pages tidymoor_web_page)
if(TIDYMOOR_WEB_TEST_HOOKS)
  tm_web_page(tidymoor_web_test ${CMAKE_BINARY_DIR}/dist-test ON)
  list(APPEND _tm_pages tidymoor_web_test_page)
else()
  # Never a test page left from an earlier build beside this one.
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/dist-test)
endif()
add_custom_target(tidymoor_page DEPENDS ${_tm_pages})
