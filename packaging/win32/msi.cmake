# The Windows Installer package (kronthal.wxs), built with wixl in a folder of
# its own where every file it packs lies under its installed name: wixl looks
# for a file's source beside the .wxs only.
set(msi_dir ${CMAKE_CURRENT_BINARY_DIR}/msi)
set(msi ${PROJECT_BINARY_DIR}/kronthal-${PROJECT_VERSION}.msi)

# One component per shipped file, each with a GUID that wixl derives from its
# installed path, so that an upgrade finds it again: the files beside the
# program (KRONTHAL_SHIPPED_FILES, SOURCE|NAME) and the licence notices
# (KRONTHAL_NOTICES, made by packaging/notices/notices.cmake, also for the setup program)
# in its notices folder, laid out in msi_dir as they are installed.
set(shipped_notices)
foreach(notice IN LISTS KRONTHAL_NOTICES)
    cmake_path(GET notice FILENAME name)
    list(APPEND shipped_notices "${notice}|${name}")
endforeach()
set(shipped_groups "")
set(shipped_copies "")
set(shipped_sources "")
foreach(group IN ITEMS ShippedFiles Notices)
    if(group STREQUAL "Notices")
        set(entries ${shipped_notices})
        set(directory NOTICESDIR)
        set(folder notices/)
    else()
        set(entries ${KRONTHAL_SHIPPED_FILES})
        set(directory INSTALLDIR)
        set(folder "")
    endif()
    string(APPEND shipped_groups "    <ComponentGroup Id=\"${group}\" Directory=\"${directory}\">\n")
    foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 source)
        list(GET entry 1 name)
        string(MAKE_C_IDENTIFIER "${group}_${name}" id)
        string(APPEND shipped_groups
            "      <Component Id=\"${id}\" Guid=\"*\" Win64=\"yes\">\n"
            "        <File Id=\"${id}\" Name=\"${name}\" Source=\"${folder}${name}\" KeyPath=\"yes\"/>\n"
            "      </Component>\n")
        list(APPEND shipped_copies COMMAND ${CMAKE_COMMAND} -E copy ${source} ${msi_dir}/${folder}${name})
        list(APPEND shipped_sources ${source})
    endforeach()
    string(APPEND shipped_groups "    </ComponentGroup>\n")
endforeach()
file(CONFIGURE OUTPUT ${msi_dir}/kronthal-files.wxi CONTENT [[<?xml version="1.0" encoding="utf-8"?>
<!-- Written by packaging/win32/msi.cmake from KRONTHAL_SHIPPED_FILES and KRONTHAL_NOTICES. -->
<Include>
  <Fragment>
@shipped_groups@  </Fragment>
</Include>
]] @ONLY)

# wixl writes the package's strings in the Windows codepage it takes from the
# environment (WINDOWS_LANGUAGE; in the C locale 1252, where every Cyrillic
# string comes out empty), and the package's Codepage attribute does not
# change that (msitools 0.101). So the package is written in 1251, and its
# string pool is marked 1251 after (the _ForceCodepage table), so that
# Windows in any language reads the Russian names as they are.
file(WRITE ${msi_dir}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
set(in_cyrillic ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru)

kronthal_signing_commands(sign_msi ${msi_dir}/kronthal.msi)
kronthal_sha256_commands(msi_sha256 ${msi})
add_custom_command(OUTPUT ${msi}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/kronthal.wxs ${msi_dir}/
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kronthal> ${msi_dir}/kronthal.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${KRONTHAL_ICON} ${msi_dir}/kronthal.ico
    ${shipped_copies}
    COMMAND ${in_cyrillic} ${WIXL} --arch x64 -D Version=${PROJECT_VERSION}
            -o kronthal.msi kronthal.wxs
    COMMAND ${in_cyrillic} ${MSIBUILD} kronthal.msi -i _ForceCodepage.idt
    ${sign_msi}
    COMMAND ${CMAKE_COMMAND} -E copy kronthal.msi ${msi}
    ${msi_sha256}
    BYPRODUCTS ${msi}.sha256
    WORKING_DIRECTORY ${msi_dir}
    DEPENDS kronthal guides ${CMAKE_CURRENT_SOURCE_DIR}/kronthal.wxs ${CMAKE_CURRENT_LIST_FILE}
            ${shipped_sources} ${KRONTHAL_ICON}
    COMMENT "Building the Windows Installer package ${msi}"
    VERBATIM)
add_custom_target(msi ALL DEPENDS ${msi})
set(KRONTHAL_MSI ${msi} CACHE INTERNAL "The Windows Installer package, which the tests install")
