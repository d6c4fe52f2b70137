# The licence notices each build of the program ships (packaging/notices/), in one
# table that the install rules, the Windows installer and the check
# tests/notices_check.cmake all read.
#
# The builds:
#   windows  the Windows program: a static Qt with its bundled libraries and
#            MinGW-w64's runtime inside kronthal.exe
#   static   the self-contained Linux program: a static Qt with its bundled
#            libraries, the C++ runtime and Liberation Sans inside
#   shared   the development build, which links the system's shared Qt: the
#            system's packages carry their own notices
#
# One row a notice: its file in packaging/notices/ or in the folder of the
# Debian release the build's Qt comes from (below), the builds that ship it ("-":
# none, but the check tells when its code is linked in), and a
# pattern of the linker's map that the notice's code leaves when it is linked
# in: "archive.a(" for any member of an archive, "(member.o" for one member,
# "/object.o" for an object linked as it is ("-" where none tells). In a
# static build the check fails when a pattern is found but its notice is not
# shipped, or the other way round. A release's base.cmake may leave out of
# every build a notice whose code its Qt never links (notice_not_linked).
set(KRONTHAL_NOTICE_TABLE
    "kronthal-gpl-3.0.txt   windows,static,shared  -"
    "source.txt             windows,static,shared  -"
    "qt.txt                 windows,static         libQt6Core\\.a\\("
    "qt-lgpl-3.0.txt        windows,static         libQt6Core\\.a\\("
    # Qt Gui's rasterizer comes from FreeType, also where the system's
    # FreeType draws the letters.
    "freetype.txt           windows,static         libQt6BundledFreetype\\.a\\(|\\(qgrayraster\\.c\\.o"
    "harfbuzz.txt           windows,static         libQt6BundledHarfbuzz\\.a\\("
    "libpng.txt             windows,static         libQt6BundledLibpng\\.a\\("
    "libjpeg-turbo.txt      windows,static         libQt6BundledLibjpeg\\.a\\("
    "zlib.txt               windows,static         libQt6BundledZLIB\\.a\\("
    "pcre2.txt              windows,static         libQt6BundledPcre2\\.a\\("
    # Only Markdown reading needs it, and neither static Qt builds that in.
    "md4c.txt               -                      \\(md4c\\.c\\.o"
    "double-conversion.txt  windows,static         \\(double-to-string\\.cc\\.o"
    "tinycbor.txt           windows,static         \\(qcborstream(reader|writer)\\.cpp\\.o"
    # QCryptographicHash compiles every hash it offers into one object.
    "blake2.txt             windows,static         \\(qcryptographichash\\.cpp\\.o"
    "sha3-keccak.txt        windows,static         \\(qcryptographichash\\.cpp\\.o"
    "sha2-rfc6234.txt       windows,static         \\(qcryptographichash\\.cpp\\.o"
    "sha1.txt               windows,static         \\(qcryptographichash\\.cpp\\.o"
    "md5.txt                windows,static         \\(qcryptographichash\\.cpp\\.o"
    "md4.txt                windows,static         \\(qcryptographichash\\.cpp\\.o"
    "siphash.txt            windows,static         \\(qhash\\.cpp\\.o"
    "easing.txt             windows,static         \\(qeasingcurve\\.cpp\\.o"
    "unicode.txt            windows,static         \\(q(char|locale)\\.cpp\\.o"
    "image-scaling.txt      windows,static         \\(qimagescale\\.cpp\\.o"
    "x-region.txt           windows,static         \\(qregion\\.cpp\\.o"
    # Qt Gui 6.4.2 links its PDF resource in even with the PDF writer off
    # (6.8.2 does not: its base.cmake leaves the notice out).
    "srgb-icc-profile.txt   windows,static         /qrc_qpdf\\.cpp\\.o"
    # Only the PDF writer, which the program does not use, needs it.
    "adobe-glyph-list.txt   -                      \\(qfontsubset\\.cpp\\.o"
    # forkfd_qt.cpp in Qt 6.4, forkfd_qt.c in 6.8.
    "forkfd.txt             static                 \\(forkfd_qt\\.c(pp)?\\.o"
    # Built in where the system that Qt is built on lacks xcb-xinput.
    "xcb-xinput.txt         static                 \\(xinput\\.c\\.o"
    "gcc-runtime.txt        windows,static         libstdc\\+\\+\\.a\\("
    "mingw-w64-runtime.txt  windows                libmingwex\\.a\\("
    # MinGW-w64 links winpthreads as libpthread.a, a copy of libwinpthread.a.
    "winpthreads.txt        windows                lib(win)?pthread\\.a\\("
    "liberation-sans.txt    static                 -"
)

# Which build this is: the system, then how Qt is linked.
if(WIN32)
    set(KRONTHAL_NOTICE_BUILD windows)
else()
    get_target_property(qt_core_type Qt6::Core TYPE)
    if(qt_core_type STREQUAL "STATIC_LIBRARY")
        set(KRONTHAL_NOTICE_BUILD static)
    else()
        set(KRONTHAL_NOTICE_BUILD shared)
    endif()
endif()

# Where they go: a folder beside the program on Windows, the package's
# documentation on Linux.
if(WIN32)
    set(KRONTHAL_NOTICE_DIR notices)
else()
    set(KRONTHAL_NOTICE_DIR ${CMAKE_INSTALL_DOCDIR}/notices)
endif()

# The notices of Qt's bundled code and of MinGW-w64's runtime are those of the
# sources of the Debian release the static Qts are built on: one folder a
# release (debian-12/, debian-13/), its base.cmake naming its Qt version and
# sources. A static build takes the folder of the Qt it links; the
# development build, which ships none of them, the folder of its Qt or else
# the newest, for the source offer.
set(notice_sources ${CMAKE_CURRENT_LIST_DIR})
file(GLOB notice_bases ${notice_sources}/*/base.cmake)
set(notice_base)
foreach(base IN LISTS notice_bases)
    include(${base})
    if(notice_qt_version VERSION_EQUAL Qt6_VERSION)
        set(notice_base ${base})
        break()
    endif()
    if(NOT newest_qt_version OR notice_qt_version VERSION_GREATER newest_qt_version)
        set(newest_qt_version ${notice_qt_version})
        set(notice_newest_base ${base})
    endif()
endforeach()
if(NOT notice_base AND KRONTHAL_NOTICE_BUILD STREQUAL "shared")
    set(notice_base ${notice_newest_base})
elseif(NOT notice_base)
    message(FATAL_ERROR "No licence notices for Qt ${Qt6_VERSION}'s source in ${notice_sources}: "
        "write them with tools/gather_notices.py into a folder of its own with a base.cmake")
endif()
include(${notice_base})
cmake_path(GET notice_base PARENT_PATH notice_base_dir)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" notice_qt_series ${notice_qt_version})
# The exact Debian revision of the source that tools/build-win32-qt.sh and
# tools/build-linux-qt.sh built this Qt from, where they kept it.
set(recorded_source ${Qt6_DIR}/../../../qt6-base-source-version)
if(NOT KRONTHAL_NOTICE_BUILD STREQUAL "shared" AND EXISTS ${recorded_source})
    file(STRINGS ${recorded_source} notice_qt_source LIMIT_COUNT 1)
endif()
string(REPLACE "+" "%2B" notice_qt_source_url ${notice_qt_source})

# The source offer and Qt's notice name these versions; the GPL's text is the project's own.
set(notice_build_dir ${CMAKE_BINARY_DIR}/notices)
foreach(template source.txt qt.txt gcc-runtime.txt liberation-sans.txt)
    configure_file(${notice_sources}/${template}.in ${notice_build_dir}/${template} @ONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${notice_build_dir}/kronthal-gpl-3.0.txt COPYONLY)

set(KRONTHAL_NOTICES)       # the files this build ships, with their paths
set(notice_markers)         # "file|pattern" for the check
set(index_lines)
foreach(row IN LISTS KRONTHAL_NOTICE_TABLE)
    string(REGEX MATCHALL "[^ ]+" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 builds)
    list(GET fields 2 marker)
    if(EXISTS ${notice_build_dir}/${name})
        set(path ${notice_build_dir}/${name})
    elseif(EXISTS ${notice_base_dir}/${name})
        set(path ${notice_base_dir}/${name})
    else()
        set(path ${notice_sources}/${name})
    endif()
    string(REPLACE "," ";" builds "${builds}")
    if(name IN_LIST notice_not_linked)
        set(builds)
    endif()
    if(KRONTHAL_NOTICE_BUILD IN_LIST builds)
        list(APPEND KRONTHAL_NOTICES ${path})
        file(STRINGS ${path} title LIMIT_COUNT 1 REGEX "[^ ]" ENCODING UTF-8)
        string(STRIP "${title}" title)
        string(APPEND index_lines "  ${name}\n      ${title}\n")
    endif()
    if(NOT marker STREQUAL "-")
        list(APPEND notice_markers "${name}|${marker}")
    endif()
endforeach()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${KRONTHAL_NOTICES} ${notice_bases})

# The folder's index, in the program's language and in English.
file(WRITE ${notice_build_dir}/README.txt
"Кронталь ${PROJECT_VERSION}: лицензии и исходный код

Кронталь — свободная программа: её можно распространять и изменять на
условиях GNU GPL версии 3 или более поздней (kronthal-gpl-3.0.txt). Здесь
лицензии программы и кода других авторов, который входит в её файл, и то,
где взять исходный код (source.txt).

Kronthal ${PROJECT_VERSION}: licences and source. This folder holds the
licence of the program, the notices of the code of others that its program
file carries, and where to get the source (source.txt):

${index_lines}")
list(PREPEND KRONTHAL_NOTICES ${notice_build_dir}/README.txt)

install(FILES ${KRONTHAL_NOTICES} DESTINATION ${KRONTHAL_NOTICE_DIR} COMPONENT notices)

# The Windows installer takes the same files (packaging/win32/installer.nsi).
set(nsis_install)
set(nsis_uninstall)
foreach(path IN LISTS KRONTHAL_NOTICES)
    cmake_path(GET path FILENAME name)
    string(APPEND nsis_install "  File \"${path}\"\n")
    string(APPEND nsis_uninstall "  Delete \"$INSTDIR\\notices\\${name}\"\n")
endforeach()
set(KRONTHAL_NOTICES_NSH ${CMAKE_BINARY_DIR}/notices.nsh)
file(WRITE ${KRONTHAL_NOTICES_NSH}
"; The notices of this build, made by packaging/notices/notices.cmake.
!macro InstallNotices
  SetOutPath \"$INSTDIR\\notices\"
${nsis_install}  SetOutPath \"$INSTDIR\"
!macroend
!macro UninstallNotices
${nsis_uninstall}  RMDir \"$INSTDIR\\notices\"
!macroend
")

# In a static build the linker's map tells which archive members the program
# holds: the check compares it with the table. The program's target is made
# after this file is read, so the option is added once the top directory is.
if(NOT KRONTHAL_NOTICE_BUILD STREQUAL "shared")
    set(KRONTHAL_LINK_MAP ${CMAKE_BINARY_DIR}/kronthal.map)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
        CALL target_link_options kronthal PRIVATE LINKER:-Map=${KRONTHAL_LINK_MAP})
endif()
file(WRITE ${CMAKE_BINARY_DIR}/notices-manifest.cmake
"# What tests/notices_check.cmake checks, made by packaging/notices/notices.cmake.
set(notice_build ${KRONTHAL_NOTICE_BUILD})
set(notice_dir \"${KRONTHAL_NOTICE_DIR}\")
set(qt_version ${Qt6_VERSION})
set(notices \"${KRONTHAL_NOTICES}\")
set(notice_markers [==[${notice_markers}]==])
set(link_map \"${KRONTHAL_LINK_MAP}\")
")
