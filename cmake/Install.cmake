# What `cmake --install` puts under the prefix:
#   include/tessik/*.h                   the utility library's headers
#   lib/libtessik.so                     the utility library
#   lib/cmake/tessik/                    its package: find_package(tessik) gives tessik::tessik
#   lib/libnerin.so, lib/libsarvel.so    the host layer and the Quad plug-in
#   bin/nerin                            the command-line host, whose default plug-in is
#                                        the installed lib/libsarvel.so
# The installed programs and libraries find each other through their run
# paths, relative to their own place ($ORIGIN), so the prefix may move.
include(CMakePackageConfigHelpers)

set(sarvel_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tessik)
file(RELATIVE_PATH sarvel_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})

# The utility library and its package.
install(TARGETS tessik EXPORT tessikTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/subprojects/tessik/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT tessikTargets NAMESPACE tessik:: DESTINATION ${sarvel_package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tessikConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/tessikConfig.cmake INSTALL_DESTINATION ${sarvel_package_dir})
install(FILES ${PROJECT_BINARY_DIR}/tessikConfig.cmake DESTINATION ${sarvel_package_dir})

# The host layer and the plug-in.
set_target_properties(nerin_host PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS nerin_host sarvel LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The program.  Its default plug-in is a path compiled into it, the one of
# the build tree for build/bin/nerin; the installed program is the same
# program built again with the installed plug-in's path.
get_target_property(nerin_sources nerin SOURCES)
get_target_property(nerin_source_dir nerin SOURCE_DIR)
set(nerin_installed_sources "")
foreach(source ${nerin_sources})
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${nerin_source_dir})
  list(APPEND nerin_installed_sources ${source})
endforeach()
add_executable(nerin_installed ${nerin_installed_sources})
foreach(property LINK_LIBRARIES LINK_OPTIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
  get_target_property(value nerin ${property})
  if(value)
    set_property(TARGET nerin_installed PROPERTY ${property} ${value})
  endif()
endforeach()
get_target_property(nerin_definitions nerin COMPILE_DEFINITIONS)
list(FILTER nerin_definitions EXCLUDE REGEX "^NERIN_DEFAULT_PLUGIN=")
target_compile_definitions(nerin_installed PRIVATE ${nerin_definitions}
  NERIN_DEFAULT_PLUGIN="${CMAKE_INSTALL_FULL_LIBDIR}/$<TARGET_FILE_NAME:sarvel>")
set_target_properties(nerin_installed PROPERTIES
  OUTPUT_NAME nerin
  ENABLE_EXPORTS ON
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/install-bin
  INSTALL_RPATH "$ORIGIN/${sarvel_bin_to_lib}")
install(TARGETS nerin_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
