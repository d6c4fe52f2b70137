# Sets VARIABLE to the add_custom_command COMMAND that writes FILE.sha256
# beside FILE, "HASH  NAME" as `sha256sum -c` reads it in that folder: what
# CPack writes beside the Linux packages (CPACK_PACKAGE_CHECKSUM), for the
# files that CPack does not make. It goes after any signing of FILE.
function(kronthal_sha256_commands variable file)
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(GET file FILENAME name)
    set(${variable} COMMAND ${CMAKE_COMMAND} -E chdir ${folder}
        ${CMAKE_COMMAND} -E sha256sum ${name} > ${file}.sha256 PARENT_SCOPE)
endfunction()
