# Installing the programs, their documentation and desktop integration, and the Debian package.
include(GNUInstallDirs)

set(KOVGRAPH_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KOVGRAPH_APP_ID io.github.kovgraph.kovgraph)

# Directories that the installation creates are asked for as 0755 (mkdir still applies the umask;
# the package's directories are set right by directory_permissions.cmake below).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS kovgraph-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KOVGRAPH_WINDOW)
  install(TARGETS kovgraph kovgraph-thumbnailer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Manual pages and the Debian changelog are installed compressed; they are compressed at build
# time so that a plain `cmake --install` and the package carry the same files.
find_program(KOVGRAPH_GZIP gzip REQUIRED)
set(KOVGRAPH_COMPRESSED_DIR ${PROJECT_BINARY_DIR}/compressed)
set(KOVGRAPH_COMPRESSED_FILES)
function(kovgraph_compress input output)
  add_custom_command(OUTPUT ${KOVGRAPH_COMPRESSED_DIR}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KOVGRAPH_COMPRESSED_DIR}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${KOVGRAPH_GZIP} -DINPUT=${input}
      -DOUTPUT=${KOVGRAPH_COMPRESSED_DIR}/${output} -P ${KOVGRAPH_PACKAGING_DIR}/gzip.cmake
    DEPENDS ${input} ${KOVGRAPH_PACKAGING_DIR}/gzip.cmake
    COMMENT "Compressing ${output}"
    VERBATIM)
  set(KOVGRAPH_COMPRESSED_FILES ${KOVGRAPH_COMPRESSED_FILES} ${KOVGRAPH_COMPRESSED_DIR}/${output}
    PARENT_SCOPE)
endfunction()

set(KOVGRAPH_MAN_PAGES kovgraph-replay.1)
if(KOVGRAPH_WINDOW)
  list(APPEND KOVGRAPH_MAN_PAGES kovgraph.1 kovgraph-thumbnailer.1)
endif()
# The pages carry the version from project(), filled in here, so that no second copy of it can
# fall behind.
foreach(page IN LISTS KOVGRAPH_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  kovgraph_compress(${PROJECT_BINARY_DIR}/man/${page} ${page}.gz)
  install(FILES ${KOVGRAPH_COMPRESSED_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The package is made here, from the program's own tree, so it is a native package: its version is
# the project's, without a Debian revision, and its changelog is installed as changelog.gz.
file(STRINGS ${KOVGRAPH_PACKAGING_DIR}/changelog KOVGRAPH_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KOVGRAPH_CHANGELOG_TOP MATCHES "^kovgraph \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog does not start with an entry for version ${PROJECT_VERSION}: "
    "add one before making a package")
endif()
kovgraph_compress(${KOVGRAPH_PACKAGING_DIR}/changelog changelog.gz)
install(FILES ${KOVGRAPH_COMPRESSED_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(kovgraph-compressed-docs ALL DEPENDS ${KOVGRAPH_COMPRESSED_FILES})

# The fonts' notices travel with the programs that contain the fonts; the copyright file says
# which files each licence covers.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/screen/fonts/LICENSE-fonts.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${KOVGRAPH_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, so that its links work where it is installed.
file(GLOB KOVGRAPH_README_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${KOVGRAPH_README_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# The examples are data the window opens when it has nothing else to show, so they live where
# the program may rely on them, not under the documentation, which local policy may strip.
file(GLOB KOVGRAPH_EXAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.KOV)
install(FILES ${KOVGRAPH_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kovgraph/examples)

# Desktop integration belongs to the window program.
if(KOVGRAPH_WINDOW)
  install(FILES ${KOVGRAPH_PACKAGING_DIR}/${KOVGRAPH_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${KOVGRAPH_PACKAGING_DIR}/${KOVGRAPH_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${KOVGRAPH_PACKAGING_DIR}/kovgraph.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # File managers find thumbnailers here; the entry names kovgraph-thumbnailer for recordings.
  install(FILES ${KOVGRAPH_PACKAGING_DIR}/kovgraph.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
  # The PNGs are rendered from the SVGs by packaging/make_icons.sh: the program's icon, and a
  # recording's file-type icon under the name the MIME type gives it.
  set(recording_icon application-x-kovalentometer-recording)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${KOVGRAPH_PACKAGING_DIR}/icons/${size}x${size}/kovgraph.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    install(FILES ${KOVGRAPH_PACKAGING_DIR}/icons/${size}x${size}/${recording_icon}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes)
  endforeach()
  install(FILES ${KOVGRAPH_PACKAGING_DIR}/icons/kovgraph.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${KOVGRAPH_PACKAGING_DIR}/icons/${recording_icon}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovgraph)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kovgraph developers <kovgraph@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for KOVALENTOMETER voltage recordings")
set(CPACK_PACKAGE_DESCRIPTION "kovgraph draws voltage-against-time graphs of the .KOV data files written by
the KOVALENTOMETER data logger, with full-screen text menus and a 640 by 480,
16-colour graph, in a window. File managers show each recording's graph as
its thumbnail.
.
kovgraph-replay runs the same program headless from a key script and writes
PNG pictures of its screens.")
if(NOT KOVGRAPH_WINDOW)
  set(CPACK_PACKAGE_DESCRIPTION "kovgraph-replay draws voltage-against-time graphs of the .KOV data files
written by the KOVALENTOMETER data logger: it runs the viewer headless from a
key script and writes PNG pictures of its screens.")
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# kovgraph-replay --figure draws its texts in DejaVu Sans (cairo finds it through fontconfig and
# embeds it in the PDF); the libraries come through dpkg-shlibdeps, a font does not, nor cairo,
# which the programs load only when they draw a figure.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcairo2")
# The control files as 0644 whatever the umask, and the same for the package's directories.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PRE_BUILD_SCRIPTS ${KOVGRAPH_PACKAGING_DIR}/directory_permissions.cmake)
include(CPack)
