# standin_add_host_scripts(PREFIX <prefix> DIRECTORY <folder> [SHARED_DATA <folder>] [PATHS NAME=PATH...]):
# one test per <folder>/NAME.host, run through standin-host by RunHostScript.cmake with the fixture
# folder <folder>/data, and SHARED_DATA for the fixtures that scripts of several folders use. Each
# NAME=PATH makes @NAME@ stand for PATH in the script and its expectations; PLUGIN is always the
# stand-in's test plug-in.
set(standin_script_runner ${CMAKE_CURRENT_LIST_DIR}/RunHostScript.cmake)
# Takes run at the pace of their frames, so a script's time is its takes' length at least and grows
# with the machine's load; the bound only ends a script that hangs.
math(EXPR standin_script_timeout "${KIV_TEST_TIMEOUT} * 3")
set(standin_script_environment
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:strict_init_order=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(standin_add_host_scripts)
  cmake_parse_arguments(ARG "" "PREFIX;DIRECTORY;SHARED_DATA" "PATHS" ${ARGN})
  set(paths "PLUGIN=$<TARGET_FILE:standin_test_plugin>" ${ARG_PATHS})
  string(REPLACE ";" "|" paths "${paths}")
  file(GLOB scripts CONFIGURE_DEPENDS ${ARG_DIRECTORY}/*.host)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME ${ARG_PREFIX}_${name}
      COMMAND ${CMAKE_COMMAND}
        -DHOST=$<TARGET_FILE:standin-host>
        -DPATHS=${paths}
        -DSCRIPT=${script}
        -DDATA=${ARG_DIRECTORY}/data
        -DSHARED_DATA=${ARG_SHARED_DATA}
        -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script_work/${name}
        -P ${standin_script_runner})
    set_tests_properties(${ARG_PREFIX}_${name} PROPERTIES ENVIRONMENT "${standin_script_environment}"
                                                         TIMEOUT ${standin_script_timeout})
  endforeach()
endfunction()
