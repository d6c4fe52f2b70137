# What the Windows build (the win32 preset: MinGW-w64 with the static Qt
# that tools/build-win32-qt.sh builds) does differently from the Linux one.

# Every program carries its C++ runtime and thread library inside: one .exe
# that runs as it is, from a USB stick too, and tests that Wine runs without
# a DLL beside them. MinGW-w64's linker marks it for ASLR and DEP by itself.
add_link_options(-static)
# Release programs are shipped without their symbol tables.
add_link_options($<$<CONFIG:Release>:-s>)

# Debian's GoogleTest is built for Linux only; its source, which it ships too,
# is built here for Windows with the tests that use it.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# find_package(GTest) in the tests then takes the targets just made.
file(WRITE ${CMAKE_BINARY_DIR}/googletest-config/GTestConfig.cmake
     "# GoogleTest is built from source in this tree (cmake/win32.cmake).\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/googletest-config CACHE PATH "" FORCE)
