# Optional Authenticode signing of what is shipped for Windows: kronthal.exe
# before the installers pack it, the installers after they are built. Whoever
# distributes the program gives the build its certificate:
#
#   -D KRONTHAL_SIGNING_CERT=school.p12                      (PKCS#12, key inside)
#   -D KRONTHAL_SIGNING_CERT=cert.pem -D KRONTHAL_SIGNING_KEY=key.pem   (PEM pair)
#   [-D KRONTHAL_SIGNING_PASSWORD_FILE=pass.txt] [-D KRONTHAL_SIGNING_TIMESTAMP_URL=http://…]
#
# Without a certificate nothing is signed. The signing itself is
# sign-windows-file.cmake, which tests/desktop/signing-check.sh runs too.
set(KRONTHAL_SIGNING_CERT "" CACHE FILEPATH
    "Certificate that signs the Windows program and installers: PKCS#12 (.p12/.pfx), or PEM with KRONTHAL_SIGNING_KEY; empty: nothing is signed")
set(KRONTHAL_SIGNING_KEY "" CACHE FILEPATH "Private key (PEM) of a PEM KRONTHAL_SIGNING_CERT")
set(KRONTHAL_SIGNING_PASSWORD_FILE "" CACHE FILEPATH
    "File whose first line is the password of the key or PKCS#12 file, if it has one")
set(KRONTHAL_SIGNING_TIMESTAMP_URL "" CACHE STRING
    "RFC 3161 time-stamping server, so that signatures outlive the certificate; empty: no time stamp")
set(KRONTHAL_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/sign-windows-file.cmake)

if(KRONTHAL_SIGNING_CERT)
    find_program(OSSLSIGNCODE osslsigncode)
    if(NOT OSSLSIGNCODE)
        message(FATAL_ERROR "KRONTHAL_SIGNING_CERT is set but osslsigncode is not installed (bash tools/install-deps.sh)")
    endif()
endif()

# Sets VARIABLE to the add_custom_command COMMAND that signs FILE in place,
# or to nothing when no certificate was given.
function(kronthal_signing_commands variable file)
    set(commands "")
    if(KRONTHAL_SIGNING_CERT)
        set(commands COMMAND ${CMAKE_COMMAND}
            -D OSSLSIGNCODE=${OSSLSIGNCODE}
            -D CERT=${KRONTHAL_SIGNING_CERT}
            -D KEY=${KRONTHAL_SIGNING_KEY}
            -D PASSWORD_FILE=${KRONTHAL_SIGNING_PASSWORD_FILE}
            -D TIMESTAMP_URL=${KRONTHAL_SIGNING_TIMESTAMP_URL}
            -D FILE=${file}
            -P ${KRONTHAL_SIGN_SCRIPT})
    endif()
    set(${variable} ${commands} PARENT_SCOPE)
endfunction()
