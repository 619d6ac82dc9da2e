# The ad bridge: Kestrova's Java calls, the app settings and, with a JDK, the JNI
# implementation of moor::JavaStatic. Included from game/app/CMakeLists.txt.
include_guard(GLOBAL)

add_library(tm_adbridge STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Kestrova.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppConfig.cpp)
target_include_directories(tm_adbridge PUBLIC ${CMAKE_SOURCE_DIR}/game)
target_compile_options(tm_adbridge PRIVATE ${TIDYMOOR_WARNINGS})
target_link_libraries(tm_adbridge PUBLIC tm_core)

if(JNI_FOUND)
  target_sources(tm_adbridge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/JniJavaStatic.cpp)
  # Only the JNI headers: the VM hands over its function tables at run time, so
  # nothing here links libjvm.
  target_include_directories(tm_adbridge PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(tm_adbridge PUBLIC TIDYMOOR_HAVE_JNI)
endif()
