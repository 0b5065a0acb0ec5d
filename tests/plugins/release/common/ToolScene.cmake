# kiv_add_tool_scene_tests(<target> <sources>...): a test program that drives built-in tools through
# the real core attached to the scripted host (ToolSceneTest.h), with real panels, takes and
# re-simulations.
find_package(Qt5 REQUIRED COMPONENTS Test Widgets)
set(kiv_tool_scene_sources
  ${CMAKE_CURRENT_LIST_DIR}/ToolInitChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolSceneTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/core/ScriptedCoreEnvironment.cpp
  ${PROJECT_SOURCE_DIR}/tests/gui/ModalDriver.cpp)
set(kiv_tool_scene_includes
  ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/core ${PROJECT_SOURCE_DIR}/tests/util)

function(kiv_add_tool_scene_tests target)
  kiv_add_test_executable(${target} ${ARGN} ${kiv_tool_scene_sources})
  target_include_directories(${target} PRIVATE ${kiv_tool_scene_includes})
  target_link_libraries(${target} PRIVATE mrl_core_testhost mrl_tools Qt5::Test Qt5::Widgets)
endfunction()
