# Project-wide compile settings and the helpers every module folder uses.

add_compile_options(-Wall -Wextra)
# Both compilers build the tree without a warning; making them errors keeps it so. Everything
# compiled here is the project's own: the libraries it uses come prebuilt, their headers from the
# system folders. Switch it off to try a compiler the tree has not been built with.
option(KIV_WARNINGS_AS_ERRORS "Stop the build at any compiler warning" ON)
if(KIV_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
# The plug-in's libraries must unload when the host unloads the plug-in, so that a later load starts
# from fresh process-wide objects; symbols bound as unique would keep them loaded. GCC binds them so
# unless told not to; clang never does and refuses the flag.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-gnu-unique KIV_COMPILER_TAKES_NO_GNU_UNIQUE)
if(KIV_COMPILER_TAKES_NO_GNU_UNIQUE)
  add_compile_options(-fno-gnu-unique)
endif()

if(KIV_SANITIZE)
  set(KIV_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  # Line tables are all a sanitizer report needs; full debug information made each test program
  # some hundred megabytes and the test tree ten gigabytes.
  add_compile_options(${KIV_SANITIZER_FLAGS} -O1 -g1)
  add_link_options(${KIV_SANITIZER_FLAGS})

  set(KIV_LSAN_SUPPRESSIONS_FILE ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIV_LSAN_SUPPRESSIONS_FILE})
  file(READ ${KIV_LSAN_SUPPRESSIONS_FILE} KIV_LSAN_SUPPRESSIONS)
  configure_file(${PROJECT_SOURCE_DIR}/tests/SanitizerDefaults.cpp.in
                 ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
endif()

# Seconds one test may run before CTest stops it: the slowest case takes a few seconds in a
# sanitized build, so only a hang comes near it.
set(KIV_TEST_TIMEOUT 60)

# kiv_add_module(<target> <sources>...): one static library per module; public
# headers sit beside the sources and are included by their path below libraries/
# (or the module's own root for modules outside libraries/).
function(kiv_add_module target)
  add_library(${target} STATIC ${ARGN})
endfunction()

# kiv_add_test_executable(<target> <sources>...): a GoogleTest program whose cases
# run headless and, in sanitized builds, with the project's sanitizer settings built in.
# Its cases carry the label "unit", which host scripts lack.
function(kiv_add_test_executable target)
  include(GoogleTest)
  find_package(GTest REQUIRED)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  if(KIV_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${KIV_TEST_TIMEOUT} LABELS unit)
endfunction()

# kiv_add_benchmark(<target> <sources>...): a Google Benchmark program.
function(kiv_add_benchmark target)
  find_package(benchmark REQUIRED)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE benchmark::benchmark benchmark::benchmark_main)
endfunction()
