# The Debian package, made from the install rules by `cpack -G DEB` in the
# build folder: daybrim_<version>_<arch>.deb, installed below /usr. The
# programs find their data relative to their own folder, so the package needs
# no other prefix at build time.

set(DAYBRIM_MAINTAINER "Daybrim developers <daybrim@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daybrim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Daybrim")
set(CPACK_PACKAGE_CONTACT ${DAYBRIM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop almanac: the report of any day in four calendars")
set(CPACK_PACKAGE_DESCRIPTION
  "Daybrim prints a plain-text report of any day: the date in the Gregorian,
Hebrew, Islamic and Julian calendars, the equinox or solstice and the moon
phases that fall on it (in local time, with eclipse notes), and the birthdays,
historical events, religious dates and personal dates that its event files
tie to that day.

The package holds kld, which prints the report on standard output; kldpack,
which writes and reads compressed event files; the bundled event files; and,
when it was built, almavox, the desktop program with a month calendar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DAYBRIM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies (libstdc++, and Qt 6 with almavox) are found by
# dpkg-shlibdeps from the dpkg-dev package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
