# Shared build settings and the helpers every folder's CMakeLists uses.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

set(VARROWICK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(VARROWICK_WERROR)
  list(APPEND VARROWICK_WARNINGS -Werror)
endif()

if(VARROWICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Profile-guided builds (GCC): "generate" instruments the tree, its runs write their counts to
# VARROWICK_PGO_DIR, and "use" builds with them. Object names in the profile are taken relative to the
# build tree, so a trained tree and a separate optimised tree can share one profile.
set(VARROWICK_PGO "" CACHE STRING "Profile-guided build: empty, generate or use (GCC only)")
set(VARROWICK_PGO_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH "Where the profile's counts are written and read")
if(VARROWICK_PGO)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "VARROWICK_PGO needs GCC, not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  if(VARROWICK_PGO STREQUAL "generate")
    add_compile_options(-fprofile-generate=${VARROWICK_PGO_DIR} -fprofile-update=single -fprofile-prefix-path=${CMAKE_BINARY_DIR})
    add_link_options(-fprofile-generate=${VARROWICK_PGO_DIR})
  elseif(VARROWICK_PGO STREQUAL "use")
    # Code the training never ran is optimised as without a profile, not for size. The training's
    # counters are not atomic, so a function run on several threads at once can come out with counts
    # that do not add up: GCC smooths them rather than failing the build.
    add_compile_options(-fprofile-use=${VARROWICK_PGO_DIR} -fprofile-partial-training -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                        -fprofile-correction -Wno-missing-profile)
  else()
    message(FATAL_ERROR "VARROWICK_PGO is \"${VARROWICK_PGO}\": give generate, use or nothing")
  endif()
endif()

# Each debug test binary carries the debug info of every library it links (~300 MB); compressed, the
# build trees of several checkouts fit on one disk.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" VARROWICK_LINKER_COMPRESSES_DEBUG)
if(VARROWICK_LINKER_COMPRESSES_DEBUG)
  add_link_options($<$<CONFIG:Debug>:-Wl,--compress-debug-sections=zlib>)
endif()

set(VARROWICK_SOURCE_ROOT ${CMAKE_SOURCE_DIR})

# varrowick_library(NAME DEPS dep...) : one library per folder, from every .cpp in it
# (sub-folders that hold their own CMakeLists.txt are left to them).
function(varrowick_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${VARROWICK_SOURCE_ROOT}/src)
    target_compile_options(${name} PRIVATE ${VARROWICK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${VARROWICK_SOURCE_ROOT}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# varrowick_test(NAME DEPS dep... [TIMEOUT SECONDS]) : one GoogleTest executable from every .cpp in the
# folder; TIMEOUT bounds each of its tests (a test whose work must stay linear fails when it is not).
function(varrowick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${VARROWICK_WARNINGS})
  target_include_directories(${name} PRIVATE ${VARROWICK_SOURCE_ROOT}/tests ${VARROWICK_SOURCE_ROOT}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest varrowick_test_main)
  target_compile_definitions(${name} PRIVATE
    VARROWICK_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output"
    VARROWICK_SOURCE_DIR="${VARROWICK_SOURCE_ROOT}")
  include(GoogleTest)
  # The test entry (tests/support/TestMain.cpp) sets the headless drivers and
  # gives each test its own data and cache folders.
  if(ARG_TIMEOUT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Adds every immediate sub-folder that has its own CMakeLists.txt.
function(varrowick_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
