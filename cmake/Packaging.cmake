# `cmake --install` gives the two libraries, the runtime, their headers and the package "vqbuiltins".
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_directory ${CMAKE_INSTALL_LIBDIR}/cmake/vqbuiltins)

set_target_properties(vqbuiltins PROPERTIES INSTALL_RPATH $ORIGIN)
set_target_properties(corvana_host PROPERTIES EXPORT_NAME host)
set_target_properties(corvana_runtime PROPERTIES EXPORT_NAME runtime)

install(TARGETS corvana_host vqbuiltins corvana_runtime EXPORT vqbuiltinsTargets
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ host/include/ runtime/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT vqbuiltinsTargets NAMESPACE corvana:: DESTINATION ${package_directory})

write_basic_package_version_file(vqbuiltinsConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/vqbuiltinsConfig.cmake ${PROJECT_BINARY_DIR}/vqbuiltinsConfigVersion.cmake
    DESTINATION ${package_directory})
