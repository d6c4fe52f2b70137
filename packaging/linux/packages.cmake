# The program as a Debian package and as an RPM, both built from the install rules:
#   cmake --build --preset default --target package
# tools/check-package.sh checks both with lintian and rpmlint and installs them.
set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME kronthal)
set(CPACK_PACKAGE_VENDOR "The Kronthal developers")
set(CPACK_PACKAGE_CONTACT "The Kronthal developers <maintainers@kronthal.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quiz on converting numbers between binary, octal and hexadecimal")
# Lines stay under 80 columns: package tools show them as they are.
set(CPACK_PACKAGE_DESCRIPTION
    "A Russian-language quiz for school pupils: 60 tasks on converting whole
and fractional numbers from binary to octal or hexadecimal and back, in a
fresh random order, each answer checked character for character, with a
school grade from 2 to 5 at the end.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# kronthal_1.0.0_amd64.deb.sha256 beside each package, for `sha256sum -c`.
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# name-version-release.arch.rpm
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE GPL-3.0-or-later)
set(CPACK_RPM_PACKAGE_GROUP Education)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_RELOCATABLE OFF)
# The links into the debug information belong to a debuginfo package, which there is not.
set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${CPACK_PACKAGE_CONTACT}\n%define _build_id_links none")
# The package owns its own files and directories, not the shared ones it installs into.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(shared_dirs applications metainfo icons icons/hicolor man man/man1 doc-base)
foreach(size ${icon_sizes})
    list(APPEND shared_dirs icons/hicolor/${size}x${size} icons/hicolor/${size}x${size}/apps)
endforeach()
list(TRANSFORM shared_dirs PREPEND ${CPACK_PACKAGING_INSTALL_PREFIX}/share/
     OUTPUT_VARIABLE CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION)

# What the packages depend on. The rpmbuild of either build takes the RPM's
# from the program itself, library by library.
if(KRONTHAL_SELF_CONTAINED)
    # The program carries Qt and its typeface, and needs of the system only
    # what every X11 desktop has. The versions are those of the Debian 11 root
    # that it is linked against: dpkg-shlibdeps reads them inside the root
    # when the package is made (debian-depends.sh), not the build
    # machine's newer ones.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(debian_depends ${CMAKE_BINARY_DIR}/debian-depends.cmake)
    file(GENERATE OUTPUT ${debian_depends} CONTENT "
if(CPACK_GENERATOR STREQUAL \"DEB\")
    execute_process(
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/debian-depends.sh ${CMAKE_SYSROOT} $<TARGET_FILE:kronthal>
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_DEPENDS OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endif()
")
    set(CPACK_PROJECT_CONFIG_FILE ${debian_depends})
    # Why the program carries its own copies of libraries, for lintian.
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/self-contained.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kronthal)
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
         ${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian
         ${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Arial is drawn with its metric twin; fontconfig finds it by the name Arial.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
    # Fedora, RHEL, RED OS and their kin name the font package so; ALT Linux and
    # Mageia call it fonts-ttf-liberation, openSUSE liberation-fonts.
    set(CPACK_RPM_PACKAGE_REQUIRES liberation-sans-fonts)
endif()

# The Debian copyright file and changelog, kept where Debian's tools look for them.
set(debian_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${debian_changelog_gz}
    COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${debian_changelog_gz}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog_gz})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${debian_changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
