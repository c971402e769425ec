# Installation and the Debian packages. The installed layout mirrors the build tree's
# (bin/ beside the data), so the programs find their data at <exe dir>/../share/pelmar.
# Two packages: "pelmar" (the programs, the desktop integration, the manual pages) and
# "pelmar-data" (architecture-independent: scenery, base maps, help), which it depends on.
include(GNUInstallDirs)
set(PELMAR_SHARE ${CMAKE_INSTALL_DATADIR}/pelmar)
set(PELMAR_BUILT_DATA ${CMAKE_BINARY_DIR}/data)
set(PELMAR_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(PELMAR_MAINTAINER "The Pelmar developers <maintainers@users.noreply.c-seed-cb7442d5.example>"
  CACHE STRING "The Debian packages' maintainer, as \"Name <address>\"")
set(PELMAR_HOMEPAGE "https://example.org/pelmar"
  CACHE STRING "The project's home page: the AppStream metainfo's homepage and screenshot base")
set(PELMAR_APP_ID "org.example.pelmar" CACHE STRING "The AppStream component id (reverse domain)")

set(programs pelmar pelmar-cli pelmar-bglc pelmar-fs5sim)
foreach(program IN LISTS programs)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
    # The compilers' version notes are of no use in an installed program.
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")" COMPONENT programs)
  endif()
endforeach()

# The bundled data as the build made it: compiled scenery, base maps, the identifier list, the
# variation table and the help with its legend pictures; never the build's own bookkeeping.
install(DIRECTORY ${PELMAR_BUILT_DATA}/c DESTINATION ${PELMAR_SHARE} COMPONENT data
  FILES_MATCHING PATTERN "*.bgl")
install(FILES ${PELMAR_BUILT_DATA}/maps/usa.map ${PELMAR_BUILT_DATA}/maps/world.map
  ${PELMAR_BUILT_DATA}/maps/sample.pam ${PELMAR_BUILT_DATA}/maps/sample.txt
  DESTINATION ${PELMAR_SHARE}/maps COMPONENT data)
install(FILES ${PELMAR_BUILT_DATA}/arpt_ids.txt DESTINATION ${PELMAR_SHARE} COMPONENT data)
install(FILES ${PROJECT_SOURCE_DIR}/data/magvar/wmm2025.var DESTINATION ${PELMAR_SHARE}/magvar
  COMPONENT data)
install(DIRECTORY ${PELMAR_BUILT_DATA}/help DESTINATION ${PELMAR_SHARE} COMPONENT data
  FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "contexts.txt" PATTERN "contents.txt"
  PATTERN "keywords.txt" PATTERN "*.png" PATTERN "CMakeFiles" EXCLUDE)

# Desktop integration: the menu entry, the two file types, the icon in every theme size (one
# picture, the window's too) and the software centre's description.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelmar.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelmar-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME pelmar.xml COMPONENT programs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelmar.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
foreach(size IN LISTS PELMAR_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/pelmar.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT programs)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
  ${PELMAR_PACKAGING_OUT}/${PELMAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PELMAR_PACKAGING_OUT}/${PELMAR_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)

# Manual pages and the packages' documents, compressed as Debian wants them: gzip -9 -n, so
# the same sources always give the same bytes.
find_program(GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PELMAR_PACKAGING_OUT}/changelog @ONLY)
set(compressed ${PELMAR_PACKAGING_OUT}/changelog.gz)
add_custom_command(OUTPUT ${PELMAR_PACKAGING_OUT}/changelog.gz
  COMMAND ${GZIP} -9nf -k ${PELMAR_PACKAGING_OUT}/changelog
  DEPENDS ${PELMAR_PACKAGING_OUT}/changelog VERBATIM)
foreach(program IN LISTS programs)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1.in
    ${PELMAR_PACKAGING_OUT}/man/${program}.1 @ONLY)
  add_custom_command(OUTPUT ${PELMAR_PACKAGING_OUT}/man/${program}.1.gz
    COMMAND ${GZIP} -9nf -k ${PELMAR_PACKAGING_OUT}/man/${program}.1
    DEPENDS ${PELMAR_PACKAGING_OUT}/man/${program}.1 VERBATIM)
  list(APPEND compressed ${PELMAR_PACKAGING_OUT}/man/${program}.1.gz)
  install(FILES ${PELMAR_PACKAGING_OUT}/man/${program}.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
endforeach()
add_custom_target(pelmar_packaging_docs ALL DEPENDS ${compressed})
set(doc_components programs data)
set(doc_packages pelmar pelmar-data)
foreach(component package IN ZIP_LISTS doc_components doc_packages)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PELMAR_PACKAGING_OUT}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME pelmar)
set(CPACK_PACKAGE_VENDOR "The Pelmar developers")
set(CPACK_PACKAGE_CONTACT "${PELMAR_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME pelmar)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
# The Qt libraries (with their xcb and SVG plugins) come from the shared-library scan; the fonts
# are only looked up at run time, so they are listed: Liberation Mono and Serif for the charts,
# Liberation Sans for the interface.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS
  "pelmar-data (= ${PROJECT_VERSION}), fonts-liberation2, fonts-liberation")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SUGGESTS "flightgear-data-base")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "charts and flight planning from flight simulator scenery
Pelmar reads the navigation facilities of Flight Simulator 5 scenery files and
draws maps in seven projections, airport diagrams, ILS approach plates and
flight-plan listings, and follows the simulator's aircraft on a simulated GPS
receiver. The package holds the desktop program and the command-line tools
pelmar-cli, pelmar-bglc (scenery compiler) and pelmar-fs5sim (simulator peer).")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME pelmar-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "charts and flight planning from flight simulator scenery - data
The data of Pelmar: sample scenery of the Chicago region and of the United
States made from FlightGear's airport and navaid data, the US and world base
maps, the airport identifier list, the magnetic variation table and the help.")

# The programs are built with debugging information; the package carries them stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
