# Installs the build into a fresh prefix and checks the layout the programs expect: bin/ beside
# share/pelmar with the scenery, maps, identifier list and help (pages, topic map, legend), the
# manual pages, the icons in every size, the metainfo and the packages' documents.
# Run as: cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${errors}")
endif()
set(expected
  bin/pelmar-cli
  share/pelmar/c/fltsim5/scenery/chicago.bgl
  share/pelmar/maps/usa.map share/pelmar/maps/world.map
  share/pelmar/arpt_ids.txt share/pelmar/magvar/wmm2025.var
  share/pelmar/help/index.html share/pelmar/help/contexts.txt share/pelmar/help/legend.html
  share/pelmar/help/legend/map_vortac.png share/pelmar/help/legend/map_vortac@2x.png
  share/applications/pelmar.desktop share/mime/packages/pelmar.xml
  share/icons/hicolor/scalable/apps/pelmar.svg
  share/doc/pelmar/copyright share/doc/pelmar/changelog.gz
  share/doc/pelmar-data/copyright share/doc/pelmar-data/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/pelmar.png)
endforeach()
file(GLOB metainfo ${BUILD}/packaging/*.metainfo.xml)
get_filename_component(metainfo ${metainfo} NAME)
list(APPEND expected share/metainfo/${metainfo})
foreach(program pelmar pelmar-cli pelmar-bglc pelmar-fs5sim)
  list(APPEND expected bin/${program} share/man/man1/${program}.1.gz)
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# Only the data: nothing of the build's own bookkeeping travels along.
file(GLOB_RECURSE stray ${PREFIX}/share/pelmar/*.cmake ${PREFIX}/share/pelmar/*CMakeFiles* ${PREFIX}/share/pelmar/*.stamp
  ${PREFIX}/share/pelmar/maps/work/*)
if(stray)
  message(FATAL_ERROR "build files installed: ${stray}")
endif()
file(REMOVE_RECURSE ${PREFIX})
