# What `cmake --install` lays down. Every path within the tree is relative, so it can be moved.
include(CMakePackageConfigHelpers)

# The stand-in lies beside the library; a real core stays where it is.
set_target_properties(zorvecc PROPERTIES INSTALL_RPATH $ORIGIN)
if(ZORVEC_CORE_LIBRARY)
  cmake_path(GET ZORVEC_CORE_LIBRARY PARENT_PATH core_dir)
  set_property(TARGET zorvecc APPEND PROPERTY INSTALL_RPATH ${core_dir})
endif()

install(TARGETS zorvecc EXPORT zorvecc INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ ${ZORVECC_GENERATED_DIR}/include/ TYPE INCLUDE)
install(FILES core/zorvec_records.h TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zorvecc)
install(EXPORT zorvecc FILE zorveccConfig.cmake NAMESPACE zorvecc:: DESTINATION ${package_dir})
write_basic_package_version_file(zorveccConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zorveccConfigVersion.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH lib_to_include ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
if(NOT WIN32)
  set(pc_rpath " -Wl,-rpath,\${libdir}")
endif()
configure_file(cmake/zorvecc.pc.in zorvecc.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zorvecc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
