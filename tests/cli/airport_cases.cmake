# pelmar-cli render diagram and info: the airport diagram and the facility dialogs' texts.
set(diagram_out ${CMAKE_CURRENT_BINARY_DIR}/diagram_out)
file(MAKE_DIRECTORY ${diagram_out})

pelmar_cli_case(render_diagram_json EXIT 0 MATCH "^1:[1-9][0-9]*00\n$"
  ARGS render diagram --scenery ${fixture} --airport KFOO --out ${diagram_out}/kfoo.json)
pelmar_cli_case(render_diagram_by_name EXIT 0 MATCH "^1:[1-9][0-9]*00\n$"
  ARGS render diagram --scenery ${fixture} --airport "foo field" --scale 1200 --out ${diagram_out}/kfoo_name.json)
pelmar_cli_case(render_diagram_png EXIT 0 MATCH "^1:1200\n"
  ARGS render diagram --scenery ${fixture} --airport KFOO --scale 1200 --show approach --dpi 50 --out ${diagram_out}/kfoo.png)
set_tests_properties(cli.render_diagram_png PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
pelmar_cli_case(render_diagram_no_match EXIT 1 MATCH "no airport matches KXXX"
  ARGS render diagram --scenery ${fixture} --airport KXXX --out ${diagram_out}/none.json)
pelmar_cli_case(render_diagram_bad_layer EXIT 2 MATCH "usage: pelmar-cli render diagram"
  ARGS render diagram --scenery ${fixture} --airport KFOO --show runways --out ${diagram_out}/none.json)
pelmar_cli_case(render_diagram_no_airport EXIT 2 MATCH "usage: pelmar-cli render diagram"
  ARGS render diagram --scenery ${fixture} --out ${diagram_out}/none.json)
pelmar_cli_case(info_airport EXIT 0 MATCH "^Airport\nFoo Field\nID\tKFOO\nLatitude\t[^\n]*N\n.*Runways:\n\t9L/27R  5000 ft "
  ARGS info airport --scenery ${fixture} --airport KFOO)
pelmar_cli_case(info_runway_json EXIT 0 MATCH "\"caption\": \"Runway\".*\"1120\": \"9L\",\n *\"1121\": \"27R\""
  ARGS info runway --scenery ${fixture} --airport KFOO --runway 27r --json)
pelmar_cli_case(info_runway EXIT 0 MATCH "^Runway\nLatitude:\t[^\n]*\n.*\n\t9L\t27R\nHeading:\t[0-9]+[^\t]*\t[0-9]+"
  ARGS info runway --scenery ${fixture} --airport KFOO --runway 27r)
pelmar_cli_case(info_runway_missing EXIT 1 MATCH "no runway 3 at Foo Field \\(KFOO\\); runways: 9L/27R"
  ARGS info runway --scenery ${fixture} --airport KFOO --runway 3)
pelmar_cli_case(info_navaid_localizer EXIT 0 MATCH "^Navigation Aid\nID\tIFOO\nName\t.*\n[A-Za-z ]+\t[0-9][0-9][0-9]° Magnetic\n$"
  ARGS info navaid --scenery ${fixture} --localizer IFOO)
pelmar_cli_case(info_summary EXIT 0 MATCH "^Summary\n\tCount\tMemory\nVOR\t1\t62\n.*\nTotal\t\t[0-9]+\n$"
  ARGS info summary --scenery ${fixture})
pelmar_cli_case(info_needs_kind EXIT 2 MATCH "usage: pelmar-cli info" ARGS info --scenery ${fixture})
