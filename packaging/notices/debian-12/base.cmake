# What a build on Debian 12 carries (the notices beside this file, written by
# tools/gather_notices.py from these sources): Qt from its qt6-base source,
# in the Windows program MinGW-w64's runtime and GCC, in the Linux one
# Liberation Sans.
set(notice_qt_version 6.4.2)
set(notice_qt_source 6.4.2+dfsg-10)
set(notice_debian "Debian 12")
set(notice_debian_name bookworm)
set(notice_mingw_source 10.0.0-3)
set(notice_mingw_gcc 12)
set(notice_liberation_package fonts-liberation2)
# The notices of the table whose code this Qt never links in, whatever the build.
set(notice_not_linked)
