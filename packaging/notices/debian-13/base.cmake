# What a build on Debian 13 carries (the notices beside this file, written by
# tools/gather_notices.py from these sources): Qt from its qt6-base source,
# in the Windows program MinGW-w64's runtime and GCC, in the Linux one
# Liberation Sans.
set(notice_qt_version 6.8.2)
set(notice_qt_source 6.8.2+dfsg-9+deb13u2)
set(notice_debian "Debian 13")
set(notice_debian_name trixie)
set(notice_mingw_source 12.0.0-5)
set(notice_mingw_gcc 14)
set(notice_liberation_package fonts-liberation)
# The notices of the table whose code this Qt never links in, whatever the
# build: Qt Gui 6.8 links its PDF resource (the sRGB profile) only with its
# PDF writer, which neither static Qt builds.
set(notice_not_linked srgb-icc-profile.txt)
