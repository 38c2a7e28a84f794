# The Debian package, made from the install rules by `cpack -G DEB` in the
# build folder: daybrim_<version>-1_<arch>.deb, installed below /usr. The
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
# The programs are stripped as they are installed into the staging folder;
# then the script drops the compiler's .comment and .note sections as well,
# as Debian's own packaging tools do.
set(CPACK_STRIP_FILES ON)
set(CPACK_DAYBRIM_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/StripSections.cmake)

# The Debian revision: the package is Debian's packaging of release
# PROJECT_VERSION, and its changelog (packaging/debian/changelog.in) names
# the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://daybrim.example.org)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DAYBRIM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies (libstdc++, and Qt 6 with almavox) are found by
# dpkg-shlibdeps from the dpkg-dev package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libical is loaded while the program runs (dlopen, when an iCalendar file is
# written), so no program names it and dpkg-shlibdeps cannot see it: the
# package asks for it by name. libical3 is Debian's package of the
# libical.so.3 the programs load.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libical3")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The copyright file (machine-readable format) and the Debian changelog,
# signed by the maintainer above and compressed as Debian keeps it (-n: no
# name or time stamp, so that the package builds the same every time).
set(DAYBRIM_DEB_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${DAYBRIM_DEB_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${DAYBRIM_DEB_CHANGELOG}.gz
  COMMAND gzip -9 -n -f -k ${DAYBRIM_DEB_CHANGELOG}
  DEPENDS ${DAYBRIM_DEB_CHANGELOG}
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(deb_changelog ALL DEPENDS ${DAYBRIM_DEB_CHANGELOG}.gz)
install(FILES ${DAYBRIM_DEB_CHANGELOG}.gz ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian is told to accept, each with the reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME daybrim)

include(CPack)
