# Desktop integration and the Debian package: the executable, its menu entry and
# its icon in the usual places, and a .deb built by CPack.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/hoardwell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/hoardwell.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "hoardwell")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Hoardwell developers <hoardwell@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Back up and exchange files among the computers of a group")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/hoardwell")
# The libraries the program links, as Debian 12 names them; dpkg-shlibdeps adds
# any that a later build starts to need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(hw_deb_depends "libssl3, libcurl4, libpugixml1v5, libminiupnpc17")
if(HW_BUILD_SHELL)
  string(APPEND hw_deb_depends ", libqt6widgets6, libqt6gui6, libqt6core6, libqt6charts6, qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${hw_deb_depends}")
include(CPack)
