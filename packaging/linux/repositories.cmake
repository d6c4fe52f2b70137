# The repositories a school's administrator adds once, made from the
# packages of the package step (repositories.sh):
#
#   cmake --build --preset linux-static --target repositories
#
# makes build/linux-static/repositories/apt and .../rpm, for publishing at
# KRONTHAL_REPOSITORY_URL/apt and /rpm. Whoever distributes the program gives
# the build its signing key, kept in a GnuPG home outside the project:
#
#   -D KRONTHAL_REPOSITORY_GNUPGHOME=/path/to/gnupg -D KRONTHAL_REPOSITORY_KEY=FINGERPRINT
#
# Without a key both repositories are built unsigned, and say so.
set(KRONTHAL_REPOSITORY_URL "file:///srv/kronthal" CACHE STRING
    "Where the repositories are published: the APT one at URL/apt, the RPM one at URL/rpm")
set(KRONTHAL_REPOSITORY_GNUPGHOME "" CACHE PATH
    "GnuPG home holding the key that signs the repositories; empty: they are unsigned")
set(KRONTHAL_REPOSITORY_KEY "" CACHE STRING
    "Id or fingerprint of the key in KRONTHAL_REPOSITORY_GNUPGHOME that signs the repositories")
if(NOT KRONTHAL_REPOSITORY_GNUPGHOME STREQUAL "" AND KRONTHAL_REPOSITORY_KEY STREQUAL "" OR
   KRONTHAL_REPOSITORY_GNUPGHOME STREQUAL "" AND NOT KRONTHAL_REPOSITORY_KEY STREQUAL "")
    message(FATAL_ERROR "Signing the repositories needs both KRONTHAL_REPOSITORY_GNUPGHOME and KRONTHAL_REPOSITORY_KEY")
endif()

# Also where the repository checks find them.
set(KRONTHAL_REPOSITORIES ${CMAKE_BINARY_DIR}/repositories CACHE INTERNAL "The repositories made")
set(KRONTHAL_REPOSITORY_DEB ${CMAKE_BINARY_DIR}/kronthal_${PROJECT_VERSION}_amd64.deb
    CACHE INTERNAL "The .deb the APT repository is made of")
set(KRONTHAL_REPOSITORY_RPM
    ${CMAKE_BINARY_DIR}/kronthal-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.x86_64.rpm
    CACHE INTERNAL "The RPM the RPM repository is made of")
set(signing "")
if(KRONTHAL_REPOSITORY_KEY)
    set(signing --gnupg-home ${KRONTHAL_REPOSITORY_GNUPGHOME} --key ${KRONTHAL_REPOSITORY_KEY})
endif()
# The package step (cpack) is no target that this one could depend on: the
# script says so when the packages are not there yet.
add_custom_target(repositories
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/repositories.sh --output ${KRONTHAL_REPOSITORIES}
            --url ${KRONTHAL_REPOSITORY_URL} ${signing}
            ${KRONTHAL_REPOSITORY_DEB} ${KRONTHAL_REPOSITORY_RPM}
    COMMENT "Making the APT and RPM repositories in ${KRONTHAL_REPOSITORIES}"
    VERBATIM)
