# Installing the programs and the Debian package.
install(TARGETS kovgraph-replay RUNTIME DESTINATION bin)
if(KOVGRAPH_WINDOW)
  install(TARGETS kovgraph RUNTIME DESTINATION bin)
endif()

if(KOVGRAPH_WINDOW)
  install(FILES packaging/kovgraph.desktop DESTINATION share/applications)
endif()
# The fonts' notices travel with the programs that contain the fonts.
install(FILES screen/fonts/LICENSE-fonts.txt DESTINATION share/doc/kovgraph)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovgraph)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kovgraph developers <kovgraph@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viewer for KOVALENTOMETER voltage recordings")
set(CPACK_PACKAGE_DESCRIPTION "Draws voltage-against-time graphs of the .KOV data files written by the
KOVALENTOMETER data logger, in a window (kovgraph) or headless to PNG files
(kovgraph-replay).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng16-16, libstdc++6, libc6")
if(KOVGRAPH_WINDOW)
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.18), ")
endif()
include(CPack)
