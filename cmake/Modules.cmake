# Small helpers so that every module declares its own sources and dependencies in a
# CMakeLists.txt of its own folder, and the parent folders only list children.

# Warnings for our own code. Third-party headers come in as SYSTEM and stay quiet.
function(solitaire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# add_subdirectory() for every direct child folder of the current one that has a CMakeLists.txt.
function(solitaire_add_children)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# solitaire_library(<name> [DEPS libs...] [PUBLIC_DEFS defs...])
# A static library from every .cpp below the current folder.
function(solitaire_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEFS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PUBLIC_DEFS)
    target_compile_definitions(${name} PUBLIC ${ARG_PUBLIC_DEFS})
  endif()
  solitaire_warnings(${name})
endfunction()

# solitaire_tests(<name> [DEPS libs...])
# One GoogleTest executable from every .cpp below the current folder; each test case
# is registered with CTest on its own so that ctest -j runs them in parallel.
function(solitaire_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SOLITAIRE_ASSETS_DIR="${SOLITAIRE_ASSETS_DIR}")
  solitaire_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
