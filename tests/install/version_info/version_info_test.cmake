# tavendor_add_version_info refuses what cannot be a version block, naming the target and the
# value, and takes the rest: configures the project beside this file and reads its errors.
#   cmake -DSOURCE_DIR=<project source> -DBINARY_DIR=<scratch folder> -P version_info_test.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR} -DTAV_SOURCE_DIR=${SOURCE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the project with refused calls configured without an error:\n${out}${err}")
endif()
# CMake wraps its messages: compare with the blanks made single.
string(REGEX REPLACE "[ \t\r\n]+" " " text "${err}")
set(expected "")
set(i 0)
foreach(version "1.2.3" "1.2.3.4.5" "1.2.3.65536" "65536.0.0.0" "1.2.3.99999999999999999999" "1.-2.3.4" "1..3.4"
                "v1.2.3.4" "1.2.3.4 " "a.b.c.d" "")
  math(EXPR i "${i} + 1")
  list(APPEND expected "tavendor_add_version_info(bad${i}): VERSION '${version}' is not four numbers from 0 to 65535 (a.b.c.d)")
endforeach()
list(APPEND expected
  "tavendor_add_version_info(no_version): VERSION '' is not four numbers from 0 to 65535 (a.b.c.d)"
  "tavendor_add_version_info(bad_language): LANGUAGE '409' is not a language identifier of four hex digits (0409)"
  "tavendor_add_version_info(stray): unexpected arguments: D"
  "tavendor_add_version_info(missing): no target of that name (add the executable first)")
set(failures "")
foreach(message IN LISTS expected)
  string(FIND "${text}" "${message}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  missing: ${message}")
  endif()
endforeach()
string(REGEX MATCHALL "CMake Error" errors "${text}")
list(LENGTH errors count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  string(APPEND failures "\n  ${count} errors where ${wanted} were expected (the accepted calls lowest and highest must pass)")
endif()
if(failures)
  message(FATAL_ERROR "tavendor_add_version_info:${failures}\n--- configure said:\n${err}")
endif()
message(STATUS "tavendor_add_version_info refused ${wanted} calls, each with its message, and took the valid ones")
