# The ad bridge: Kestrova's Java calls, the app settings and the JNI
# implementation of moor::JavaStatic, left out only with TIDYMOOR_WITHOUT_JAVA.
# Included from game/CMakeLists.txt and by the ad bridge's tests.
include_guard(GLOBAL)

add_library(tm_adbridge STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Kestrova.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppConfig.cpp)
target_include_directories(tm_adbridge PUBLIC ${CMAKE_SOURCE_DIR}/game)
target_compile_options(tm_adbridge PRIVATE ${TIDYMOOR_WARNINGS})
target_link_libraries(tm_adbridge PUBLIC tm_core)

if(NOT TIDYMOOR_WITHOUT_JAVA)
  if(NOT TARGET JNI::JNI)
    message(FATAL_ERROR "The JNI bridge needs the JNI headers: find_package(JNI COMPONENTS JVM) must run first")
  endif()
  target_sources(tm_adbridge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/JniJavaStatic.cpp)
  # Only the JNI headers: the VM hands over its function tables at run time, so
  # nothing here links libjvm.
  target_link_libraries(tm_adbridge PUBLIC JNI::JNI)
  target_compile_definitions(tm_adbridge PUBLIC TIDYMOOR_HAVE_JNI)
endif()
