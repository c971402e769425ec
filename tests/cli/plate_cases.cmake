# pelmar-cli render plate on the bundled Chicago scenery.
set(plate_scenery ${CMAKE_BINARY_DIR}/data/c/fltsim5/scenery/chicago.bgl)
pelmar_cli_case(render_plate_png EXIT 0 MATCH "^1:[0-9]+\n"
  ARGS render plate --scenery ${plate_scenery} --airport KMDW --runway 31C --holding --dpi 50
    --out ${CMAKE_CURRENT_BINARY_DIR}/plate_kmdw_31c.png)
pelmar_cli_case(render_plate_no_ils EXIT 1 MATCH "no ILS on runway 04L of Chicago Ohare Intl \\(KORD\\); runway ends with an ILS: .* 4L "
  ARGS render plate --scenery ${plate_scenery} --airport KORD --runway 04L --out ${CMAKE_CURRENT_BINARY_DIR}/x.png)
pelmar_cli_case(render_plate_no_airport EXIT 1 MATCH "no airport matches KXYZ"
  ARGS render plate --scenery ${plate_scenery} --airport KXYZ --runway 9 --out ${CMAKE_CURRENT_BINARY_DIR}/x.png)
pelmar_cli_case(render_plate_needs_runway EXIT 2 MATCH "usage: pelmar-cli render .*pelmar-cli render plate --scenery"
  ARGS render plate --scenery ${plate_scenery} --airport KORD --out ${CMAKE_CURRENT_BINARY_DIR}/x.png)
pelmar_cli_case(render_plate_json EXIT 0 MATCH "^1:[0-9]+\n"
  ARGS render plate --scenery ${plate_scenery} --airport KORD --runway 4L --flip-holding
    --out ${CMAKE_CURRENT_BINARY_DIR}/plate_kord_4l.json)
