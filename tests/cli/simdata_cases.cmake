# The command line on FlightGear's data: the committed Chicago extract, gzip-compressed.
set(fg_apt ${PROJECT_SOURCE_DIR}/tests/simdata/fixtures/chicago_apt.dat.gz)
set(fg_nav ${PROJECT_SOURCE_DIR}/tests/simdata/fixtures/chicago_nav.dat.gz)
set(fg_out ${CMAKE_CURRENT_BINARY_DIR}/simdata_out)
file(MAKE_DIRECTORY ${fg_out})

pelmar_cli_case(simdata_load_json QUIET EXIT 0
  MATCH "^{\n *\"counts\": {\n *\"vor\": 35,\n *\"ils\": 63,\n *\"ndb\": 19,\n *\"lom\": 18,\n *\"marker\": 65,\n *\"airport\": 899,\n *\"atis\": 48,\n *\"runway\": 849\n *}"
  ARGS load --json ${fg_apt} ${fg_nav})
pelmar_cli_case(simdata_load_ils_on_its_runway EXIT 0
  MATCH "\"name\": \"CHICAGO OHARE INTL\",\n *\"ident\": \"KORD\".*\"ils1\": {[^}]*\"ident\": \"IORD\""
  ARGS load --json ${fg_apt} ${fg_nav})
# Mixed with a scenery file in one load, each by its content whatever its name.
pelmar_cli_case(simdata_load_mixed EXIT 0 MATCH "airports 900, ATIS 49, runways 850\n.*airport Foo Field \\(KFOO\\)"
  ARGS load ${fixture} ${fg_apt})
pelmar_cli_case(simdata_load_skips_damaged EXIT 0
  MATCH "\"airport\": 1,.*small.txt\\.gz: damaged compressed data, skipped"
  ARGS load --json ${fixture} ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/small.txt.gz)
pelmar_cli_case(simdata_details EXIT 0 MATCH "Airports +899 +37758\nRunways +1065 +74550\n"
  ARGS details ${fg_apt})
pelmar_cli_case(simdata_info_airport EXIT 0
  MATCH "^Airport\nCHICAGO OHARE INTL\nID\tKORD\n.*Runways:\n(\t[^\n]*\n)*\t9L/27R +7500 ft Concrete"
  ARGS info airport --scenery ${fg_apt} --scenery ${fg_nav} --airport KORD)
pelmar_cli_case(simdata_variation_from_the_grid EXIT 0 MATCH "^-?[0-9]\\.[0-9]+\n$"
  ARGS variation --lat 41.98 --lon -87.9 ${fg_apt})
pelmar_cli_case(simdata_plan_route QUIET EXIT 0
  MATCH "^Airport +KORD +CHICAGO OHARE INTL[^\n]*\n([^\n]*\n)*Airport +KMKE +General Mitchell Intl[^\n]*\n[0-9]+ waypoints\n$"
  ARGS plan route --scenery ${fg_apt} --scenery ${fg_nav} --from KORD --to KMKE --out ${fg_out}/route.fp)
pelmar_cli_case(simdata_render_map QUIET EXIT 0 MATCH "^1:2000000\n$"
  ARGS render map --map ${CMAKE_BINARY_DIR}/data/maps/usa.map --scenery ${fg_apt} --scenery ${fg_nav}
       --scale 20 --centre 42,-88 --dpi 50 --out ${fg_out}/chicago.png)
set_tests_properties(cli.simdata_render_map PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
pelmar_cli_case(simdata_gps QUIET EXIT 0 MATCH "^page 1\n$"
  ARGS gps render --scenery ${fg_apt} --scenery ${fg_nav} --out ${fg_out}/gps.json --press pwr)
string(REPLACE ";" "@@" fg_atlas_command
  "$<TARGET_FILE:pelmar-cli>;atlas;--scenery;${fg_apt};--scenery;${fg_nav};--area;41.9,-88.0,42.05,-87.8;--out;${fg_out}/atlas.pdf")
add_test(NAME cli.simdata_atlas_pdf
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${fg_atlas_command}" -DPDF=${fg_out}/atlas.pdf "-DPAGES=[1-9][0-9]*"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/check_pdf.cmake)
# Rows that cannot be read are named with their line, and what the file gave follows.
pelmar_cli_case(simdata_load_notes_rows EXIT 0
  MATCH "bad_rows.dat:5: runway row with 3 of 26 fields, skipped\npelmar-cli: [^\n]*bad_rows.dat: kept 1 airport, 1 runway, 0 ATIS; 1 row of other kinds not used\n"
  ARGS load ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/bad_rows.dat)
