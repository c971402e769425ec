# Installation and the Debian package. The installed layout mirrors the build tree's
# (bin/ beside data/), so the programs find their data at <exe dir>/../share/pelmar.
include(GNUInstallDirs)
set(PELMAR_SHARE ${CMAKE_INSTALL_DATADIR}/pelmar)
set(PELMAR_BUILT_DATA ${CMAKE_BINARY_DIR}/data)

foreach(program pelmar pelmar-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The bundled data as the build made it: compiled scenery, base maps, the identifier list, the
# variation table and the help with its legend pictures; never the build's own bookkeeping.
install(DIRECTORY ${PELMAR_BUILT_DATA}/c DESTINATION ${PELMAR_SHARE} FILES_MATCHING PATTERN "*.bgl")
install(FILES ${PELMAR_BUILT_DATA}/maps/usa.map ${PELMAR_BUILT_DATA}/maps/world.map
  ${PELMAR_BUILT_DATA}/maps/sample.pam ${PELMAR_BUILT_DATA}/maps/sample.txt DESTINATION ${PELMAR_SHARE}/maps)
install(FILES ${PELMAR_BUILT_DATA}/arpt_ids.txt DESTINATION ${PELMAR_SHARE})
install(FILES ${PROJECT_SOURCE_DIR}/data/magvar/wmm2025.var DESTINATION ${PELMAR_SHARE}/magvar)
install(DIRECTORY ${PELMAR_BUILT_DATA}/help DESTINATION ${PELMAR_SHARE}
  FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "contexts.txt" PATTERN "contents.txt"
  PATTERN "keywords.txt" PATTERN "*.png" PATTERN "CMakeFiles" EXCLUDE)

# Desktop integration: the menu entry, the two file types and the icon.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelmar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelmar-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME pelmar.xml)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelmar.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME pelmar)
set(CPACK_PACKAGE_VENDOR "The Pelmar developers")
set(CPACK_PACKAGE_CONTACT "Pelmar developers <pelmar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Charts and flight planning for a classic flight simulator")
set(CPACK_PACKAGE_DESCRIPTION "Pelmar reads the navigation facilities of flight simulator scenery files and draws
maps in seven projections, airport diagrams, ILS approach plates and flight-plan listings, and
follows the simulator's aircraft on a simulated GPS receiver.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt libraries (with their xcb and SVG plugins) come from the shared-library scan; the fonts
# the charts name are only looked up at run time, so they are listed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
# The programs are built with debugging information; the package carries them stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
