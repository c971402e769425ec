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
pelmar_cli_case(render_map_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*map_missing.map: Cannot open file\n$"
  ARGS render map --map ${map_fixtures}/map_missing.map --out ${render_out}/none.json)
pelmar_cli_case(render_map_not_a_map EXIT 1 MATCH "^pelmar-cli: [^\n]*map_not_a_map.map: Not a map file \\("
  ARGS render map --map ${map_fixtures}/map_not_a_map.map --out ${render_out}/none.json)
pelmar_cli_case(render_map_bad_extension EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render map --map ${map_out}/small.map --out ${render_out}/small.bmp)
set_tests_properties(cli.render_map_bad_extension PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(render_map_needs_out EXIT 2 MATCH "usage: pelmar-cli render" ARGS render map --map ${map_out}/small.map)
pelmar_cli_case(render_map_bad_grid EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render map --map ${map_out}/small.map --grid 3 --out ${render_out}/x.json)
pelmar_cli_case(render_map_bad_layer EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render map --map ${map_out}/small.map --show towers --out ${render_out}/x.json)
pelmar_cli_case(render_unknown EXIT 2 MATCH "usage: pelmar-cli render" ARGS render chart)
# --declutter is taken on the page too (what it does is the map view's own tests').
pelmar_cli_case(render_map_declutter EXIT 0 MATCH "^1:2000000\n$"
  ARGS render map --map ${map_out}/small.map --scenery ${fixture} --scale 20 --centre 42,-82 --print --declutter
       --out ${render_out}/small_declutter.json)
set_tests_properties(cli.render_map_declutter PROPERTIES DEPENDS cli.map_import_text)

# The route on the map, and the printed flight-plan listing pages.
pelmar_cli_case(render_map_with_plan EXIT 0 MATCH "^1:[0-9]+\n$"
  ARGS render map --map ${map_out}/small.map --plan ${plan_out}/equator.fp --show waypoints
       --out ${render_out}/small_plan.json)
set_tests_properties(cli.render_map_with_plan PROPERTIES DEPENDS "cli.map_import_text;cli.plan_route_equator")
pelmar_cli_case(render_map_plan_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*plan_missing.fp: cannot open\n$"
  ARGS render map --map ${map_out}/small.map --plan ${render_out}/plan_missing.fp --out ${render_out}/x.json)
set_tests_properties(cli.render_map_plan_missing PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(render_plan_json EXIT 0 MATCH "^1 page\n$"
  ARGS render plan ${plan_out}/equator.fp --out ${render_out}/equator_plan.json)
set_tests_properties(cli.render_plan_json PROPERTIES DEPENDS cli.plan_route_equator)
pelmar_cli_case(render_plan_with_scenery EXIT 0 MATCH "^1 page\n$"
  ARGS render plan ${plan_out}/route.fp --scenery ${plan_scenery} --units 1 --out ${render_out}/route_plan.json)
set_tests_properties(cli.render_plan_with_scenery PROPERTIES DEPENDS cli.plan_route)
pelmar_cli_case(render_plan_pdf EXIT 0 MATCH "^1 page\n"
  ARGS render plan ${plan_out}/equator.fp --out ${render_out}/equator_plan.pdf)
set_tests_properties(cli.render_plan_pdf PROPERTIES DEPENDS cli.plan_route_equator ENVIRONMENT QT_QPA_PLATFORM=offscreen)
pelmar_cli_case(render_plan_png EXIT 0 MATCH "^1 page\n"
  ARGS render plan ${plan_out}/equator.fp --out ${render_out}/equator_plan.png)
set_tests_properties(cli.render_plan_png PROPERTIES DEPENDS cli.plan_route_equator ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# 32 waypoints: the listing needs a second page.
set(long_route_via)
foreach(i RANGE 1 30)
  list(APPEND long_route_via --via 0,${i})
endforeach()
pelmar_cli_case(render_plan_long_route EXIT 0 MATCH "32 waypoints\n$"
  ARGS plan route --from 0,0 ${long_route_via} --to 0,31 --out ${render_out}/long.fp)
pelmar_cli_case(render_plan_two_pages_json EXIT 0 MATCH "^2 pages\n$"
  ARGS render plan ${render_out}/long.fp --out ${render_out}/long_plan.json)
set_tests_properties(cli.render_plan_two_pages_json PROPERTIES DEPENDS cli.render_plan_long_route)
pelmar_cli_case(render_plan_two_pages_pdf EXIT 0 MATCH "^2 pages\n"
  ARGS render plan ${render_out}/long.fp --out ${render_out}/long_plan.pdf)
set_tests_properties(cli.render_plan_two_pages_pdf PROPERTIES DEPENDS cli.render_plan_long_route
  ENVIRONMENT QT_QPA_PLATFORM=offscreen)

pelmar_cli_case(render_plan_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*plan_missing.fp: cannot open\n$"
  ARGS render plan ${render_out}/plan_missing.fp --out ${render_out}/x.json)
pelmar_cli_case(render_plan_not_a_plan EXIT 1 MATCH "is not a flight plan"
  ARGS render plan ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/plan_not_a_plan.fp --out ${render_out}/x.json)
pelmar_cli_case(render_plan_svg_refused EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render plan ${plan_out}/equator.fp --out ${render_out}/x.svg)
pelmar_cli_case(render_plan_needs_out EXIT 2 MATCH "usage: pelmar-cli render" ARGS render plan ${plan_out}/equator.fp)
pelmar_cli_case(render_plan_needs_file EXIT 2 MATCH "usage: pelmar-cli render" ARGS render plan --out ${render_out}/x.json)
pelmar_cli_case(render_plan_bad_units EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render plan ${plan_out}/equator.fp --units 2 --out ${render_out}/x.json)

# The chart is the word right after "render", never a word found further on the line (here an
# airport's name), and the page options are checked the same way by every chart.
pelmar_cli_case(render_chart_is_the_first_word EXIT 1 MATCH "^pelmar-cli: no airport matches plan\n$"
  ARGS render diagram --scenery ${fixture} --airport plan --out ${render_out}/x.json)
pelmar_cli_case(render_chart_after_an_option EXIT 2 MATCH "usage: pelmar-cli render"
  ARGS render --out ${render_out}/x.json map --map ${map_out}/small.map)
# name, then the words that spoil an otherwise good line
set(bad_page_options
  "dpi_low|--dpi|9" "dpi_high|--dpi|1201" "dpi_word|--dpi|many" "dpi_missing|--dpi"
  "out_gif|--out|${render_out}/x.gif" "out_no_extension|--out|${render_out}/json")
foreach(case IN LISTS bad_page_options)
  string(REPLACE "|" ";" words "${case}")
  list(POP_FRONT words case_name)
  foreach(chart map diagram plate)
    if(chart STREQUAL "map")
      set(chart_args --map ${map_out}/small.map)
    else()
      set(chart_args --scenery ${fixture} --airport KFOO)
    endif()
    if(chart STREQUAL "plate")
      list(APPEND chart_args --runway 9L)
    endif()
    if(NOT case_name MATCHES "^out_")
      list(APPEND chart_args --out ${render_out}/x.json)
    endif()
    pelmar_cli_case(render_${chart}_${case_name} EXIT 2 MATCH "usage: pelmar-cli render"
      ARGS render ${chart} ${chart_args} ${words})
  endforeach()
endforeach()
