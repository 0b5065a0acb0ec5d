# Project-wide compile settings and the helpers every module folder uses.

add_compile_options(-Wall -Wextra)

if(KIV_SANITIZE)
  set(KIV_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_compile_options(${KIV_SANITIZER_FLAGS} -O1)
  add_link_options(${KIV_SANITIZER_FLAGS})
endif()

# kiv_add_module(<target> <sources>...): one static library per module; public
# headers sit beside the sources and are included by their path below libraries/
# (or the module's own root for modules outside libraries/).
function(kiv_add_module target)
  add_library(${target} STATIC ${ARGN})
endfunction()

# kiv_add_test_executable(<target> <sources>...): a GoogleTest program whose cases
# run headless and under the sanitizers' settings for this project.
function(kiv_add_test_executable target)
  include(GoogleTest)
  find_package(GTest REQUIRED)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  set(test_environment
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:strict_init_order=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${test_environment}")
endfunction()

# kiv_add_benchmark(<target> <sources>...): a Google Benchmark program.
function(kiv_add_benchmark target)
  find_package(benchmark REQUIRED)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE benchmark::benchmark benchmark::benchmark_main)
endfunction()
