# `make package`: a Debian package of everything `cmake --install` puts in place. Its
# dependencies are derived from the programs' shared libraries (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orvantis-plus")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tessadyn")
set(CPACK_PACKAGE_CONTACT "Orvantis Plus maintainers <maintainers@orvantis-plus.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Set up Tessadyn data loggers, monitor cradles online and analyse their readings")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvantis Plus finds Tessadyn data loggers, cradles, wireless receivers and repeaters on the\
 serial ports, sets loggers up, monitors cradles online (storing each unit's readings day by\
 day and raising alarms on the desktop and by e-mail) and shows the data as graphs, tables and\
 meters. orvantis-cli does the same from a terminal, including monitoring as a systemd user\
 service.")
# The compiled-in paths (the manual, the unit file's program) follow the install prefix, so the
# package installs under the same prefix: configure with -DCMAKE_INSTALL_PREFIX=/usr.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wayland sessions run the window natively with the Wayland platform plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The package installs /usr/share/{applications,mime,icons}: the desktop's own packages refresh
# their caches through dpkg triggers, so no maintainer scripts are needed.
include(CPack)
