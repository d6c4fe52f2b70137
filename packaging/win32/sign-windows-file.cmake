# Signs one Windows file (a program, an NSIS installer or an MSI package) in
# place with osslsigncode (Authenticode, SHA-256), under the program's name:
#
#   cmake -D FILE=kronthal.exe -D CERT=cert.p12|cert.pem [-D KEY=key.pem]
#         [-D PASSWORD_FILE=pass.txt] [-D TIMESTAMP_URL=http://…]
#         [-D OSSLSIGNCODE=/usr/bin/osslsigncode] -P sign-windows-file.cmake
#
# The signed file replaces FILE only when signing succeeded.
foreach(required FILE CERT)
    if(NOT ${required})
        message(FATAL_ERROR "sign-windows-file.cmake: ${required} is not given")
    endif()
endforeach()
if(NOT OSSLSIGNCODE)
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
endif()

if(KEY)
    set(credentials -certs ${CERT} -key ${KEY})
else()
    set(credentials -pkcs12 ${CERT})
endif()
if(PASSWORD_FILE)
    list(APPEND credentials -readpass ${PASSWORD_FILE})
endif()
set(time_stamp "")
if(TIMESTAMP_URL)
    set(time_stamp -ts ${TIMESTAMP_URL})
endif()

set(signed ${FILE}.signed)
file(REMOVE ${signed})
execute_process(
    COMMAND ${OSSLSIGNCODE} sign ${credentials} -h sha256 -n "Кронталь" ${time_stamp}
            -in ${FILE} -out ${signed}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    file(REMOVE ${signed})
    message(FATAL_ERROR "Signing ${FILE} failed:\n${output}")
endif()
file(RENAME ${signed} ${FILE})
