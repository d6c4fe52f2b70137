# Checks the licence notices of a build (packaging/notices/notices.cmake):
#  - installed, the notices folder holds every notice of the table for this
#    build, as its source has it, and nothing else;
#  - in a static build, the linker's map of the program holds the code of
#    every notice shipped, and no notice's code is linked in without it;
#    every library that Qt bundles is named by some notice, and every Qt
#    version a notice names is the one linked.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P tests/notices_check.cmake
cmake_minimum_required(VERSION 3.25)
include(${BUILD_DIR}/notices-manifest.cmake)
set(failures)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component notices
                        --prefix ${WORK_DIR}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "FAIL: installing the notices ended with ${status}")
endif()
file(GLOB installed RELATIVE ${WORK_DIR}/${notice_dir} ${WORK_DIR}/${notice_dir}/*)
set(expected)
foreach(path IN LISTS notices)
    cmake_path(GET path FILENAME name)
    list(APPEND expected ${name})
    if(NOT name IN_LIST installed)
        list(APPEND failures "${name} is not installed")
    elseif(NOT EXISTS ${path})
        list(APPEND failures "${name} is not in the source")
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${path}
                                ${WORK_DIR}/${notice_dir}/${name}
                        RESULT_VARIABLE differs)
        if(differs)
            list(APPEND failures "${name} is installed other than its source has it")
        endif()
    endif()
endforeach()
foreach(name IN LISTS installed)
    if(NOT name IN_LIST expected)
        list(APPEND failures "${name} is installed but not in the table")
    endif()
endforeach()
list(LENGTH expected count)
set(verdict "${count} notices installed in ${notice_dir}")

if(link_map)
    # Each Qt source a shipped notice names is the one of the Qt linked in:
    # the notices of another Debian release's Qt describe other code.
    foreach(path IN LISTS notices)
        file(STRINGS ${path} mentions REGEX "qt6-base[-_ =][0-9]+\\.[0-9]+\\.[0-9]+|^Qt [0-9]+\\.[0-9]+\\.[0-9]+ ")
        foreach(line IN LISTS mentions)
            string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" named "${line}")
            if(NOT named STREQUAL qt_version)
                cmake_path(GET path FILENAME name)
                list(APPEND failures "${name} names Qt ${named}, but the program links Qt ${qt_version}")
                break()
            endif()
        endforeach()
    endforeach()
    string(APPEND verdict ", naming the source of the Qt linked (${qt_version})")
endif()

if(link_map)
    # The archive members and the objects the program is linked from, once
    # each: the map lists them among much else.
    file(READ ${link_map} map)
    string(REGEX MATCHALL "[^ /()]+\\.a\\([^)]+\\)|/[^ /()]+\\.o(bj)?" map "${map}")
    list(REMOVE_DUPLICATES map)
    list(JOIN map "\n" map)
    set(patterns)
    foreach(row IN LISTS notice_markers)
        # "file|pattern", where the pattern may hold bars of its own.
        string(FIND "${row}" "|" bar)
        string(SUBSTRING "${row}" 0 ${bar} name)
        math(EXPR bar "${bar} + 1")
        string(SUBSTRING "${row}" ${bar} -1 pattern)
        list(APPEND patterns "${pattern}")
        string(REGEX MATCH "${pattern}" found "${map}")
        if(found AND NOT name IN_LIST expected)
            list(APPEND failures "the program holds ${found} but ${name} is not shipped")
        elseif(NOT found AND name IN_LIST expected)
            list(APPEND failures "${name} is shipped but nothing matching ${pattern} is linked")
        endif()
    endforeach()
    # A library Qt bundles that the table does not know yet.
    string(REGEX MATCHALL "libQt6Bundled[A-Za-z0-9_]*\\.a\\(" bundled "${map}")
    list(REMOVE_DUPLICATES bundled)
    foreach(library IN LISTS bundled)
        set(named FALSE)
        foreach(pattern IN LISTS patterns)
            if(library MATCHES "${pattern}")
                set(named TRUE)
            endif()
        endforeach()
        if(NOT named)
            list(APPEND failures "${library} is linked in but no notice names it")
        endif()
    endforeach()
    string(APPEND verdict ", each matching the code linked into the program")
endif()

if(failures)
    list(JOIN failures "\n  " lines)
    message(FATAL_ERROR "FAIL: the ${notice_build} build's notices:\n  ${lines}")
endif()
message(STATUS "PASS: ${verdict}")
