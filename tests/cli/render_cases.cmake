# pelmar-cli render map: the page as PNG, SVG, PDF or its drawing calls as JSON, and bad usage.
set(render_out ${CMAKE_CURRENT_BINARY_DIR}/render_out)
file(MAKE_DIRECTORY ${render_out})

pelmar_cli_case(render_map_json EXIT 0 MATCH "^1:[0-9]+\n$"
  ARGS render map --map ${map_out}/small.map --grid 1 --out ${render_out}/small.json)
set_tests_properties(cli.render_map_json PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(render_map_print_scale EXIT 0 MATCH "^1:2000000\n$"
  ARGS render map --map ${map_out}/small.map --scale 20 --centre 42,-82 --print --out ${render_out}/small_print.json)
set_tests_properties(cli.render_map_print_scale PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(render_map_coarse EXIT 0 MATCH "^1:[0-9]+0000\n$"
  ARGS render map --map ${map_out}/small.map --resolution 0.10 --out ${render_out}/small_coarse.json)
set_tests_properties(cli.render_map_coarse PROPERTIES DEPENDS cli.map_import_text)
# Qt may add a note about its runtime folder on stderr.
pelmar_cli_case(render_map_png EXIT 0 MATCH "^1:[0-9]+\n"
  ARGS render map --map ${map_out}/small.map --scenery ${fixture} --dpi 50 --out ${render_out}/small.png)
set_tests_properties(cli.render_map_png PROPERTIES DEPENDS cli.map_import_text ENVIRONMENT QT_QPA_PLATFORM=offscreen)
pelmar_cli_case(render_map_missing EXIT 1 MATCH "^Cannot open file: [^\n]*map_missing.map\n$"
  ARGS render map --map ${map_fixtures}/map_missing.map --out ${render_out}/none.json)
pelmar_cli_case(render_map_bad_extension EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render map --map ${map_out}/small.map --out ${render_out}/small.bmp)
set_tests_properties(cli.render_map_bad_extension PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(render_map_needs_out EXIT 2 MATCH "usage: pelmar-cli render" ARGS render map --map ${map_out}/small.map)
pelmar_cli_case(render_map_bad_grid EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render map --map ${map_out}/small.map --grid 3 --out ${render_out}/x.json)
pelmar_cli_case(render_map_bad_layer EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render map --map ${map_out}/small.map --show towers --out ${render_out}/x.json)
pelmar_cli_case(render_unknown EXIT 2 MATCH "usage: pelmar-cli render" ARGS render chart)
