# Checks that the plug-in's code (the sources and headers of src/ and
# models/, their tests and benchmarks aside) includes nothing of the host
# but its interface: every quoted include resolves, as the compiler resolves
# it, beside the including file, in src/, hostapi/, the utility library's
# headers or the model's folder, and never into host/.
#
#   cmake -DROOT=<source tree> -P CheckPluginIncludes.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT ${ROOT} REALPATH)

set(roots ${ROOT}/src ${ROOT}/hostapi ${ROOT}/subprojects/tessik/include ${ROOT}/models/Theory/Quad)

file(GLOB_RECURSE files ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/models/*.h ${ROOT}/models/*.cpp)
list(FILTER files EXCLUDE REGEX "/(tests|benchmarks)/")
if(NOT files)
  message(FATAL_ERROR "no source found below ${ROOT}/src and ${ROOT}/models")
endif()

set(faults "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir ${file} DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" name "${line}")
    set(resolved "")
    foreach(base ${dir} ${roots})
      if(EXISTS ${base}/${name})
        get_filename_component(resolved ${base}/${name} REALPATH)
        break()
      endif()
    endforeach()
    file(RELATIVE_PATH shown ${ROOT} ${file})
    if(resolved STREQUAL "")
      if(EXISTS ${ROOT}/host/${name})
        list(APPEND faults "${shown}: \"${name}\" is a host-only header")
      else()
        list(APPEND faults "${shown}: \"${name}\" is not found")
      endif()
    elseif(resolved MATCHES "^${ROOT}/host/")
      list(APPEND faults "${shown}: \"${name}\" resolves into host/")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "includes of the plug-in's code outside the host interface:\n${text}")
endif()
message(STATUS "${count} files of src/ and models/ include only the host interface")
