# Where `cmake --install` and the package put things (FHS places through GNUInstallDirs). The
# documentation folder is named after the package, not the CMake project (an empty entry, left in
# the cache by an earlier configure, counts as not chosen).
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR "share/doc/orvantis-plus" CACHE PATH "Documentation root (DOCDIR)" FORCE)
endif()
include(GNUInstallDirs)

# The desktop's name of the program: its .desktop entry, its icon and its window class.
set(ORV_APP_ID "com.tessadyn.OrvantisPlus")
# The HTML manual, installed and as the program finds it from its own folder.
set(ORV_MANUAL_DIR "${CMAKE_INSTALL_DOCDIR}/html")
set(ORV_MANUAL_FULL_DIR "${CMAKE_INSTALL_FULL_DOCDIR}/html")
file(RELATIVE_PATH ORV_MANUAL_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}" "${ORV_MANUAL_FULL_DIR}")
set(ORV_SYSTEMD_USER_UNIT_DIR "lib/systemd/user" CACHE PATH
    "Where the monitor's systemd user unit goes, relative to the prefix")
