# Provides corvana::runtime, and the two libraries behind it, corvana::vqbuiltins and corvana::host.
include(CMakeFindDependencyMacro)
find_dependency(Boost 1.74 CONFIG)

include(${CMAKE_CURRENT_LIST_DIR}/vqbuiltinsTargets.cmake)
