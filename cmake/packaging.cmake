# A Debian package of the installed program: cmake --build --preset default --target package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kronthal)
set(CPACK_PACKAGE_VENDOR "The Kronthal developers")
set(CPACK_PACKAGE_CONTACT "The Kronthal developers <maintainers@kronthal.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quiz on converting numbers between binary, octal and hexadecimal")
set(CPACK_PACKAGE_DESCRIPTION
    "A Russian-language quiz for school pupils: 60 tasks on converting whole and fractional
numbers from binary to octal or hexadecimal and back, in a fresh random order, each answer
checked character for character, with a school grade from 2 to 5 at the end.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial is drawn with its metric twin; fontconfig finds it by the name Arial.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
