# What the Windows build (the win32 preset: MinGW-w64 with the static Qt
# that tools/build-win32-qt.sh builds) does differently from the Linux one.

# Every program carries its C++ runtime and thread library inside: one .exe
# that runs as it is, from a USB stick too, and tests that Wine runs without
# a DLL beside them. MinGW-w64's linker marks it for ASLR and DEP by itself.
add_link_options(-static)
# Release programs are shipped without their symbol tables.
add_link_options($<$<CONFIG:Release>:-s>)

# The icon of the program file, of its installers and of their entries.
set(KRONTHAL_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)

# Debian's GoogleTest is built for Linux only: its source is built here.
include(${CMAKE_CURRENT_LIST_DIR}/googletest-source.cmake)
