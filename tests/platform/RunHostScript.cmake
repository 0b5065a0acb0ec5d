# Runs one script through the headless host and checks its outputs.
#   HOST: the program; PATHS: NAME=PATH pairs separated by '|' (builds, plug-ins); SCRIPT: the NAME.host
#   file; DATA: fixture files; SHARED_DATA (may be empty): fixture files of several folders' scripts,
#   for those DATA does not hold; WORK: where the folder for files the script writes is made, fresh for
#   each run (WORK.XXXXXX), so that two runs of one script never touch each other's files. A run that
#   passes removes its folder; a failed one keeps it and names it.
# In the script and in its expectations, @NAME@ of each pair stands for its PATH, and @DATA@ and @WORK@
# for those folders. The host runs with HOME set to WORK/home, made fresh.
# Script lines beginning with '#' set up and check the run:
#   #options: ...   options passed to the host before the script;
#   #home: FILE TO  copies the fixture file FILE (in DATA, else in SHARED_DATA) to TO (in HOME) before the
#                   run;
#   #same: A B      files A and B end up identical (relative paths lie in WORK);
#   #differ: A B    files A and B both exist and differ;
#   #exists: P      and #absent: P: the path P (in WORK) exists, or does not, after the run.
# NAME.out holds the whole expected standard output. NAME.err holds a regular expression the error output
# must match; the run must then fail, otherwise succeed. NAME.stderr holds, in order, every line the host
# reports as an error or a warning ("Error: ..." and "Warning: ..."); other lines of the error output
# (the toolkit's and the sanitizers' notes) are not compared.
cmake_minimum_required(VERSION 3.16)
get_filename_component(directory ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(work_parent ${WORK} DIRECTORY)
file(MAKE_DIRECTORY ${work_parent})
execute_process(COMMAND mktemp -d ${WORK}.XXXXXX OUTPUT_VARIABLE WORK RESULT_VARIABLE made
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: cannot make a work folder beside ${WORK}")
endif()
file(MAKE_DIRECTORY ${WORK}/home)

string(REPLACE "|" ";" path_pairs "${PATHS}")
function(substitute text out)
  foreach(pair ${path_pairs})
    string(FIND "${pair}" "=" equals)
    string(SUBSTRING "${pair}" 0 ${equals} key)
    math(EXPR start "${equals} + 1")
    string(SUBSTRING "${pair}" ${start} -1 value)
    string(REPLACE "@${key}@" "${value}" text "${text}")
  endforeach()
  string(REPLACE "@DATA@" "${DATA}" text "${text}")
  string(REPLACE "@WORK@" "${WORK}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(in_work path out)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "${WORK}/${path}" PARENT_SCOPE)
  endif()
endfunction()

# The values of every "#KEY: ..." line, one list entry per line.
function(directives key out)
  string(REGEX MATCHALL "#${key}:[^\n]*" lines "${script_text}")
  set(values "")
  foreach(line ${lines})
    string(REPLACE "#${key}:" "" line "${line}")
    string(STRIP "${line}" line)
    list(APPEND values "${line}")
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

# The lines of the text that begin with "Error: " or "Warning: ".
function(host_reports text out)
  string(REPLACE ";" "\\;" text "${text}")
  string(REGEX MATCHALL "(^|\n)(Error|Warning): [^\n]*" lines "${text}")
  set(reports "")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND reports "${line}\n")
  endforeach()
  string(REPLACE "\\;" ";" reports "${reports}")
  set(${out} "${reports}" PARENT_SCOPE)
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

directives(home home_copies)
foreach(copy ${home_copies})
  separate_arguments(pair UNIX_COMMAND "${copy}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  get_filename_component(target_folder ${WORK}/home/${target} DIRECTORY)
  file(MAKE_DIRECTORY ${target_folder})
  set(fixture ${DATA}/${source})
  if(NOT EXISTS ${fixture} AND SHARED_DATA)
    set(fixture ${SHARED_DATA}/${source})
  endif()
  file(COPY_FILE ${fixture} ${WORK}/home/${target})
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home ${HOST} ${options} ${WORK}/${name}.host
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
if(EXISTS ${directory}/${name}.stderr)
  file(READ ${directory}/${name}.stderr expected_reports)
  substitute("${expected_reports}" expected_reports)
  host_reports("${errors}" reports)
  if(NOT reports STREQUAL expected_reports)
    string(APPEND failures
      "the host reported other errors or warnings.\n--- expected\n${expected_reports}--- got\n${reports}")
  endif()
endif()

# Each "#KEY: A B" line: files A and B both exist, and are identical when SAME is true, different
# otherwise.
function(compare_file_pairs key same)
  directives(${key} pair_lines)
  foreach(line ${pair_lines})
    separate_arguments(pair UNIX_COMMAND "${line}")
    list(GET pair 0 first)
    list(GET pair 1 second)
    in_work(${first} first)
    in_work(${second} second)
    if(NOT EXISTS ${first} OR NOT EXISTS ${second})
      string(APPEND failures "${first} or ${second} is missing.\n")
      continue()
    endif()
    file(READ ${first} first_text HEX)
    file(READ ${second} second_text HEX)
    if(same AND NOT first_text STREQUAL second_text)
      string(APPEND failures "${first} and ${second} differ.\n")
    elseif(NOT same AND first_text STREQUAL second_text)
      string(APPEND failures "${first} and ${second} are the same.\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
compare_file_pairs(same TRUE)
compare_file_pairs(differ FALSE)

directives(exists present_paths)
foreach(path ${present_paths})
  if(NOT EXISTS ${WORK}/${path})
    string(APPEND failures "${path} should exist.\n")
  endif()
endforeach()
directives(absent absent_paths)
foreach(path ${absent_paths})
  if(EXISTS ${WORK}/${path})
    string(APPEND failures "${path} should not exist.\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${name}: ${failures}\n--- work folder kept: ${WORK}\n--- error output\n${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
