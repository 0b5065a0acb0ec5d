# Runs one script through the headless host and checks its outputs.
#   HOST, PLUGIN: the program and the test plug-in; SCRIPT: the NAME.host file; DATA: fixture files;
#   WORK: a fresh folder for files the script writes.
# In the script and in NAME.out, @PLUGIN@, @DATA@ and @WORK@ stand for those paths. A first line
# "#options: ..." passes options to the host before the script. NAME.err holds a regular expression the
# error output must match; the run must then fail, otherwise succeed. A line "#same: A B" asks that the
# files A and B (in WORK) end up identical.
cmake_minimum_required(VERSION 3.16)
get_filename_component(directory ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(substitute text out)
  string(REPLACE "@PLUGIN@" "${PLUGIN}" text "${text}")
  string(REPLACE "@DATA@" "${DATA}" text "${text}")
  string(REPLACE "@WORK@" "${WORK}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SCRIPT} script_text)
substitute("${script_text}" script_text)
file(WRITE ${WORK}/${name}.host "${script_text}")

set(options)
string(REGEX MATCH "#options:[^\n]*" options_line "${script_text}")
if(options_line)
  string(REPLACE "#options:" "" options_line "${options_line}")
  separate_arguments(options UNIX_COMMAND "${options_line}")
endif()

execute_process(COMMAND ${HOST} ${options} ${WORK}/${name}.host
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)

set(failures "")
file(READ ${directory}/${name}.out expected)
substitute("${expected}" expected)
if(NOT output STREQUAL expected)
  string(APPEND failures "standard output differs.\n--- expected\n${expected}--- got\n${output}")
endif()
if(EXISTS ${directory}/${name}.err)
  file(READ ${directory}/${name}.err pattern)
  string(STRIP "${pattern}" pattern)
  substitute("${pattern}" pattern)
  if(exit_code EQUAL 0)
    string(APPEND failures "the run succeeded but should have failed.\n")
  endif()
  if(NOT errors MATCHES "${pattern}")
    string(APPEND failures "the error output does not match '${pattern}'.\n")
  endif()
elseif(NOT exit_code EQUAL 0)
  string(APPEND failures "the run failed with exit code ${exit_code}.\n")
endif()

string(REGEX MATCHALL "#same:[^\n]*" same_lines "${script_text}")
foreach(line ${same_lines})
  string(REPLACE "#same:" "" line "${line}")
  separate_arguments(pair UNIX_COMMAND "${line}")
  list(GET pair 0 first)
  list(GET pair 1 second)
  file(READ ${WORK}/${first} first_text)
  file(READ ${WORK}/${second} second_text)
  if(NOT first_text STREQUAL second_text)
    string(APPEND failures "${first} and ${second} differ.\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${name}: ${failures}\n--- error output\n${errors}")
endif()
