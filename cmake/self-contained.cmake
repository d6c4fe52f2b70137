# What the self-contained Linux build (the linux-static preset: the static Qt
# that tools/build-linux-qt.sh builds, with clang against a Debian 11 root)
# does differently from the development build against Debian's shared Qt.
# The program carries Qt, libstdc++, libgcc and its typeface inside, and
# needs of the system only glibc, the X11 libraries, xkbcommon, fontconfig,
# FreeType and D-Bus.

# GCC 10's libstdc++ from the root, not the host's, has the tests' GoogleTest too.
include(${CMAKE_CURRENT_LIST_DIR}/googletest-source.cmake)

# The newest glibc the program may need: Astra Linux 1.7's (Debian 10 based).
set(KRONTHAL_GLIBC_FLOOR 2.28 CACHE STRING
    "The highest glibc symbol version the program may need")

# The root the program is linked against; its libraries' package versions are
# what the Debian package depends on.
if(NOT CMAKE_SYSROOT)
    message(FATAL_ERROR "The self-contained build needs the Debian 11 root as its sysroot: "
        "configure it with the linux-static preset")
endif()

# Laid out for its start, which on a school's hard disk waits mostly for the
# disk: every function in a section of its own, linked by LLVM's lld (the
# clang's own: lld-14 on Debian 12, lld-19 on Debian 13), which folds identical code where no address is compared.
# The program itself also places the functions its start runs together
# (app/CMakeLists.txt).
add_compile_options(-ffunction-sections)
add_link_options(-fuse-ld=lld LINKER:--icf=safe)
