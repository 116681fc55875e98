# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of both programs (scripts/quorvel-dev package):
# quorvel_<version>_<arch>.deb, installing under /usr, with Depends worked out
# from the libraries the binaries link (dpkg-shlibdeps, from dpkg-dev).
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan bycatch reduction field trials by simulation")
set(CPACK_PACKAGE_DESCRIPTION "\
Quorvel tells a fisheries scientist how large a field trial of bycatch
reduction gear must be to show that the gear works. From observed catches
per haul, or from a mean and a variance, it simulates many trials and shows
the statistical power for four reductions and four trial sizes.
quorvel-batch runs the same simulation without a window.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvel developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/quorvel/quorvel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
