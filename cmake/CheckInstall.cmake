# The tree as a user installs it: configures SOURCE with BUILD_TESTING off
# (and GTest and Google Benchmark out of reach, so that finding either one
# fails the configure), builds and installs it into a fresh prefix under
# WORK, removes that build tree, then builds the consumer project CONSUMER
# against the installed package and compares its output with EXPECTED, and
# runs the installed nerin on SCRIPT with its default plug-in.
#   cmake -DSOURCE=... -DWORK=... -DCONSUMER=... -DDEMO_SOURCE=... -DEXPECTED=...
#         -DSCRIPT=... -DGENERATOR=... -DCXX=... [-DLAUNCHER=...] [-DBUILD_TYPE=...]
#         [-DJOBS=...] -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)

# Runs the command; on failure, stops with its output.  Its standard output
# is left in run_output.
function(run what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

if(NOT BUILD_TYPE)
  set(BUILD_TYPE RelWithDebInfo)
endif()
if(NOT JOBS)
  set(JOBS 4)
endif()
set(tree ${WORK}/build)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})

# Through the compiler cache the objects of the tree that runs this test
# serve this build, whose folder differs.
set(launcher "")
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
  set(ENV{CCACHE_NOHASHDIR} 1)
endif()
run("configure without tests"
    ${CMAKE_COMMAND} --no-warn-unused-cli -S ${SOURCE} -B ${tree} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CXX} ${launcher} -DBUILD_TESTING=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_INSTALL_PREFIX=${prefix})
run("build without tests" ${CMAKE_COMMAND} --build ${tree} -j ${JOBS})
run("install" ${CMAKE_COMMAND} --install ${tree})
file(REMOVE_RECURSE ${tree})

foreach(file include/tessik/Check.h lib/libtessik.so lib/libnerin.so lib/libsarvel.so bin/nerin
             lib/cmake/tessik/tessikConfig.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${prefix}/${file}")
  endif()
endforeach()

run("configure the consumer"
    ${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/consumer -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} -DDEMO_SOURCE=${DEMO_SOURCE})
run("build the consumer" ${CMAKE_COMMAND} --build ${WORK}/consumer)
run("the consumer" ${WORK}/consumer/consumer)
file(READ ${EXPECTED} expected)
if(NOT run_output STREQUAL expected)
  message(FATAL_ERROR "the consumer's output differs from ${EXPECTED}:\n--- actual\n${run_output}--- expected\n${expected}")
endif()

run("the installed nerin" ${prefix}/bin/nerin ${SCRIPT})
if(NOT run_output MATCHES "Flux Params: 10 ")
  message(FATAL_ERROR "the installed nerin echoed no flux:\n${run_output}")
endif()
message(STATUS "installed into ${prefix}; the consumer and nerin ran")
