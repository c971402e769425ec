# A successful command says nothing on standard error, also in a script's bare environment:
# no display, no Qt platform chosen, no XDG_RUNTIME_DIR.
set(quiet_out ${CMAKE_CURRENT_BINARY_DIR}/quiet_out)
file(MAKE_DIRECTORY ${quiet_out})

pelmar_cli_case(quiet_load QUIET EXIT 0 MATCH "airport Foo Field" ARGS load ${fixture})
pelmar_cli_case(quiet_load_json QUIET EXIT 0 MATCH "\"ident\": \"KFOO\"" ARGS load --json ${fixture})
pelmar_cli_case(quiet_render_map_png QUIET EXIT 0 MATCH "^1:[0-9]+\n$"
  ARGS render map --map ${map_out}/small.map --scenery ${fixture} --out ${quiet_out}/map.png)
set_tests_properties(cli.quiet_render_map_png PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(quiet_render_plate_pdf QUIET EXIT 0 MATCH "^1:[0-9]+\n$"
  ARGS render plate --scenery ${fixture} --airport KFOO --runway 9L --out ${quiet_out}/plate.pdf)
pelmar_cli_case(quiet_render_diagram_svg QUIET EXIT 0 MATCH "^1:[0-9]+\n$"
  ARGS render diagram --scenery ${fixture} --airport KFOO --out ${quiet_out}/diagram.svg)
pelmar_cli_case(quiet_gps_render_png QUIET EXIT 0 MATCH "^page 5\n$"
  ARGS gps render --scenery ${fixture} --simulate --out ${quiet_out}/gps.png --press pwr ent tick)
