# Shared helpers for the project's targets: warnings as errors on our own code,
# optional sanitizers, and one place that knows where tests, benchmarks and fuzzers go.

set(PROJECT_BENCH_DIR ${CMAKE_BINARY_DIR}/bench)
set(PROJECT_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(PROJECT_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

if(PROJECT_FUZZ)
  set(PROJECT_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(PROJECT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

function(project_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()

# Every library sees only the include folders of what it links: its own generated include
# root holds, in a folder named by the library's folder below the project root, one symbolic
# link per entry of that folder (<build>/include/aircraft/aircraft/model.h -> <src>/aircraft/model.h).
# `#include "aircraft/model.h"` keeps its spelling, and a header of a library not linked fails to
# compile. A subfolder with a CMakeLists.txt of its own is another library with its own root, so it
# is left out: linking the toolkit does not expose toolkit/qt/.
function(project_include_root target)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder STREQUAL "" OR folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "${target}: a library must live in a folder below the project root, not in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(root ${PROJECT_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  # CONFIGURE_DEPENDS: a header added later gets its link at the next build.
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry IN LISTS entries)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
    if(IS_DIRECTORY ${source} AND EXISTS ${source}/CMakeLists.txt)
      continue()
    endif()
    file(CREATE_LINK ${source} ${root}/${folder}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Dependencies named in LIBS must be targets by the end of the configure: a name that is not
# would otherwise become a bare -lNAME and fail, if at all, only at link time.
# Imported targets (NAME::NAME) are visible only where find_package ran, so they are checked
# at once; the project's own targets at the end of the top-level CMakeLists.txt.
function(project_expect_targets user)
  set(own "")
  foreach(dependency IN LISTS ARGN)
    if(dependency MATCHES "::")
      if(NOT TARGET ${dependency})
        message(FATAL_ERROR "${user} needs ${dependency}: no such imported target (find_package missing?)")
      endif()
    else()
      list(APPEND own ${dependency})
    endif()
  endforeach()
  if(own)
    list(JOIN own "," own)
    set_property(GLOBAL APPEND PROPERTY PROJECT_EXPECTED_TARGETS "${user}>${own}")
  endif()
endfunction()

function(project_check_dependencies)
  get_property(entries GLOBAL PROPERTY PROJECT_EXPECTED_TARGETS)
  set(missing "")
  foreach(entry IN LISTS entries)
    string(REPLACE ">" ";" parts "${entry}")
    list(POP_FRONT parts user)
    string(REPLACE "," ";" parts "${parts}")
    foreach(dependency IN LISTS parts)
      if(NOT TARGET ${dependency})
        list(APPEND missing "${user} needs ${dependency}")
      endif()
    endforeach()
  endforeach()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "Missing dependencies (no such target):\n  ${text}")
  endif()
endfunction()

function(project_expect_sources target)
  foreach(source IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${target}: source file ${source} does not exist")
    endif()
  endforeach()
endfunction()

# add_project_library(NAME [OBJECT] SOURCES ... [LIBS ...])
# OBJECT makes an object library, for code that registers itself and must always be linked in.
function(add_project_library name)
  cmake_parse_arguments(ARG "OBJECT" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "add_project_library(${name}): no SOURCES")
  endif()
  project_expect_sources(${name} ${ARG_SOURCES})
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  project_options(${name})
  project_include_root(${name})
  if(ARG_LIBS)
    project_expect_targets(${name} ${ARG_LIBS})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# Tests may include the shared fixtures as "tests/FOLDER/NAME.h", and the libraries they link.
file(MAKE_DIRECTORY ${PROJECT_INCLUDE_ROOTS}/project_tests)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${PROJECT_INCLUDE_ROOTS}/project_tests/tests SYMBOLIC)

# add_project_test(NAME SOURCES ... LIBS ... [LABELS lib|gui|e2e] [ENV VAR=VALUE ...])
# Tests labelled "lib" are the ones the sanitizer build runs.
function(add_project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  project_expect_sources(${name} ${ARG_SOURCES})
  add_executable(${name} ${ARG_SOURCES})
  project_options(${name})
  if(ARG_LIBS)
    project_expect_targets(${name} ${ARG_LIBS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_INCLUDE_ROOTS}/project_tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "PROJECT_SOURCE_DIR=${CMAKE_SOURCE_DIR};PROJECT_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
  target_compile_definitions(${name} PRIVATE
    PROJECT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PROJECT_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

function(add_project_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(PROJECT_SANITIZE OR PROJECT_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  project_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE PROJECT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BENCH_DIR})
endfunction()

# libFuzzer targets: only in the fuzz build (clang, -fsanitize=fuzzer).
function(add_project_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT PROJECT_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  project_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_FUZZ_DIR})
endfunction()
