# GoogleTest built from the source Debian ships (googletest), with the tests
# that use it: Debian's built library is for its own compiler and C++ library
# only, not for the Windows program's nor for the self-contained Linux one's.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# find_package(GTest) in the tests then takes the targets just made.
file(WRITE ${CMAKE_BINARY_DIR}/googletest-config/GTestConfig.cmake
     "# GoogleTest is built from source in this tree (cmake/googletest-source.cmake).\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/googletest-config CACHE PATH "" FORCE)
