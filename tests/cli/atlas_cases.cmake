# The atlas of the bundled Chicago scenery around O'Hare and Midway opens as a PDF.
set(atlas_scenery ${CMAKE_BINARY_DIR}/data/c/fltsim5/scenery/chicago.bgl)
set(atlas_pdf ${CMAKE_CURRENT_BINARY_DIR}/atlas.pdf)
string(REPLACE ";" "@@" atlas_command
  "$<TARGET_FILE:pelmar-cli>;atlas;--scenery;${atlas_scenery};--area;41.7,-88.0,42.1,-87.6;--out;${atlas_pdf}")
add_test(NAME cli.atlas_pdf
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${atlas_command}" -DPDF=${atlas_pdf} "-DPAGES=[1-9][0-9]+"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/check_pdf.cmake)
pelmar_cli_case(atlas_needs_pdf EXIT 2 MATCH "usage: pelmar-cli atlas"
  ARGS atlas --scenery ${atlas_scenery} --out ${CMAKE_CURRENT_BINARY_DIR}/atlas.png)
pelmar_cli_case(atlas_bad_area EXIT 2 MATCH "usage: pelmar-cli atlas"
  ARGS atlas --scenery ${atlas_scenery} --area 42,-88,41 --out ${atlas_pdf})
