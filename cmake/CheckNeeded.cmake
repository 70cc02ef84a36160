# Checks that the shared object LIBRARY names no library as needed beyond
# the standard ones, the OpenMP runtime and, in a sanitizer build
# (SARVEL_SANITIZE=ON), the sanitizer runtimes.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf -d ${LIBRARY} failed")
endif()
# The OpenMP runtime is libgomp under gcc and libomp under clang.
set(allowed libstdc++.so.6 libm.so.6 libgcc_s.so.1 libc.so.6 libgomp.so.1 libomp.so.5 ld-linux-x86-64.so.2)
if(SARVEL_SANITIZE)
  list(APPEND allowed libasan.so.8 libubsan.so.1)
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
if(NOT entries)
  message(FATAL_ERROR "no NEEDED entry in ${LIBRARY}:\n${dynamic}")
endif()
set(found "")
foreach(entry ${entries})
  string(REGEX REPLACE ".*\\[([^]]*)\\].*" "\\1" name "${entry}")
  list(APPEND found ${name})
  if(NOT name IN_LIST allowed)
    message(FATAL_ERROR "${LIBRARY} needs ${name}; allowed: ${allowed}")
  endif()
endforeach()
message(STATUS "NEEDED: ${found}")
