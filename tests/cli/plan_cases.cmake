# pelmar-cli plan: route, show, and the exchange with GPX, FlightGear and X-Plane, with the
# failures and their messages.
set(plan_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
set(plan_out ${CMAKE_CURRENT_BINARY_DIR}/plan_out)
set(plan_scenery ${CMAKE_CURRENT_BINARY_DIR}/plan_scenery.bgl)
file(MAKE_DIRECTORY ${plan_out})
add_custom_command(OUTPUT ${plan_scenery}
  COMMAND pelmar-bglc ${plan_fixtures}/plan_scenery.txt -o ${plan_scenery}
  DEPENDS pelmar-bglc ${plan_fixtures}/plan_scenery.txt VERBATIM)
add_custom_target(plan_cli_fixtures ALL DEPENDS ${plan_scenery})

pelmar_cli_case(plan_route EXIT 0
  MATCH "^Airport +KAAA +Alpha Field[^\n]*\nVOR-DME +MID +MIDDLE[^\n]*\nVOR +EST +EASTON[^\n]*\nAirport +KBBB +Bravo Regional [^\n]* 276\\.9 nm\n4 waypoints\n$"
  ARGS plan route --scenery ${plan_scenery} --from KAAA --to kbbb --out ${plan_out}/route.fp)
pelmar_cli_case(plan_route_via_and_no_vor EXIT 0
  MATCH "^Airport +KAAA[^\n]*\n(Position[^\n]*\n)*VOR-DME +MID[^\n]*\n(Position[^\n]*\n)+Airport +KBBB"
  ARGS plan route --scenery ${plan_scenery} --from KAAA --via MID --to KBBB --no-vor --no-ndb
       --out ${plan_out}/via.fp)
pelmar_cli_case(plan_show_json EXIT 0
  MATCH "^{\n *\"units\": 0,\n *\"pages\": 1,\n *\"waypoints\": \\[\n *{\n *\"kind\": 5,\n *\"latMicroDeg\": 3999999[0-9],\n *\"lonMicroDeg\": -90000000,\n *\"name\": \"Alpha Field\",\n *\"name2\": \"\",\n *\"ident\": \"KAAA\",\n *\"frequency\": \"\",\n *\"elevation\": \"492\",\n *\"latitude\": \"N 40° 00\\.0'\",\n *\"longitude\": \"W 90° 00\\.0'\",\n *\"trueCourse\": \"  086T\",\n *\"magneticCourse\": \"  088M\",\n *\"distance\": \"   92\\.1 nm\",\n *\"total\": \"\",\n *\"comment\": \"VOR AAV 112\\.10\"\n *},.*\"name\": \"Bravo Regional\",\n *\"name2\": \"Municipal\",\n *\"ident\": \"KBBB\",\n *\"frequency\": \"126\\.50\",[^}]*\"trueCourse\": \"\",[^}]*\"total\": \"  276\\.9 nm\",\n *\"comment\": \"NDB BB 375\"\n *}\n *\\]\n}\n$"
  ARGS plan show ${plan_out}/route.fp --scenery ${plan_scenery} --json)
set_tests_properties(cli.plan_show_json PROPERTIES DEPENDS cli.plan_route)
pelmar_cli_case(plan_show_kilometres EXIT 0
  MATCH "Alpha Field +KAAA +150 +N 40° 00\\.0' +086T +170\\.5 km VOR AAV 112\\.10\n.*  512\\.9 km\n4 waypoints, 1 page\n$"
  ARGS plan show ${plan_out}/route.fp --scenery ${plan_scenery} --units 1)
set_tests_properties(cli.plan_show_kilometres PROPERTIES DEPENDS cli.plan_route)
pelmar_cli_case(plan_show_without_scenery EXIT 0
  MATCH "^ Waypoint[^\n]*\n[^\n]*Comments\n +N 40° 00\\.0' +086T +92\\.1 nm\n"
  ARGS plan show ${plan_out}/route.fp)
set_tests_properties(cli.plan_show_without_scenery PROPERTIES DEPENDS cli.plan_route)
pelmar_cli_case(plan_route_equator EXIT 0 MATCH "111\\.1 km\n2 waypoints\n$"
  ARGS plan route --from 0,0 --to 0,1 --units 1 --out ${plan_out}/equator.fp)
pelmar_cli_case(plan_show_equator EXIT 0 MATCH "\"trueCourse\": \"  090T\",[^}]*\"distance\": \"  111\\.1 km\""
  ARGS plan show ${plan_out}/equator.fp --json)
set_tests_properties(cli.plan_show_equator PROPERTIES DEPENDS cli.plan_route_equator)
pelmar_cli_case(plan_gpx EXIT 0 MATCH "^4 waypoints\n$"
  ARGS plan gpx ${plan_out}/route.fp --scenery ${plan_scenery} --out ${plan_out}/route.gpx)
set_tests_properties(cli.plan_gpx PROPERTIES DEPENDS cli.plan_route)
pelmar_cli_case(plan_from_gpx_round_trip EXIT 0 MATCH "^4 waypoints\n$"
  ARGS plan from-gpx ${plan_out}/route.gpx --scenery ${plan_scenery} --out ${plan_out}/back.fp)
set_tests_properties(cli.plan_from_gpx_round_trip PROPERTIES DEPENDS cli.plan_gpx)
pelmar_cli_case(plan_show_round_trip EXIT 0
  MATCH "\"ident\": \"KAAA\".*\"ident\": \"MID\".*\"ident\": \"EST\".*\"ident\": \"KBBB\",[^}]*\"total\": \"  276\\.9 nm\""
  ARGS plan show ${plan_out}/back.fp --scenery ${plan_scenery} --json)
set_tests_properties(cli.plan_show_round_trip PROPERTIES DEPENDS cli.plan_from_gpx_round_trip)
pelmar_cli_case(plan_from_gpx_track EXIT 0 MATCH "^3 waypoints\n$"
  ARGS plan from-gpx ${plan_fixtures}/plan_track.gpx --scenery ${plan_scenery} --out ${plan_out}/track.fp)
pelmar_cli_case(plan_show_track EXIT 0
  MATCH "\"kind\": 5,.*\"ident\": \"KAAA\".*\"kind\": 1,.*\"ident\": \"MID\".*\"kind\": 0,"
  ARGS plan show ${plan_out}/track.fp --scenery ${plan_scenery} --json)
set_tests_properties(cli.plan_show_track PROPERTIES DEPENDS cli.plan_from_gpx_track)

# FlightGear's and X-Plane's route files: out and back again, the same four facilities.
foreach(format fgfp fms)
  pelmar_cli_case(plan_${format} EXIT 0 MATCH "^4 waypoints\n$"
    ARGS plan ${format} ${plan_out}/route.fp --scenery ${plan_scenery} --out ${plan_out}/route.${format})
  set_tests_properties(cli.plan_${format} PROPERTIES DEPENDS cli.plan_route)
  pelmar_cli_case(plan_from_${format}_round_trip EXIT 0 MATCH "^4 waypoints\n$"
    ARGS plan from-${format} ${plan_out}/route.${format} --scenery ${plan_scenery}
         --out ${plan_out}/back_${format}.fp)
  set_tests_properties(cli.plan_from_${format}_round_trip PROPERTIES DEPENDS cli.plan_${format})
  pelmar_cli_case(plan_show_${format}_round_trip EXIT 0
    MATCH "\"ident\": \"KAAA\".*\"ident\": \"MID\".*\"ident\": \"EST\".*\"ident\": \"KBBB\",[^}]*\"total\": \"  276\\.9 nm\""
    ARGS plan show ${plan_out}/back_${format}.fp --scenery ${plan_scenery} --json)
  set_tests_properties(cli.plan_show_${format}_round_trip PROPERTIES DEPENDS cli.plan_from_${format}_round_trip)
endforeach()
pelmar_cli_case(plan_from_fms_not_a_plan EXIT 1
  MATCH "^pelmar-cli: [^\n]*plan_scenery.txt: is not an X-Plane flight plan: its first line is not I or A\n$"
  ARGS plan from-fms ${plan_fixtures}/plan_scenery.txt --out ${plan_out}/none.fp)
pelmar_cli_case(plan_from_fgfp_gpx EXIT 1
  MATCH "^pelmar-cli: [^\n]*plan_track.gpx: is not a FlightGear route: its root is <gpx>\n$"
  ARGS plan from-fgfp ${plan_fixtures}/plan_track.gpx --out ${plan_out}/none.fp)

pelmar_cli_case(plan_route_unknown_ident EXIT 1
  MATCH "^pelmar-cli: no airport, VOR or NDB with the identifier \"ZZZZ\"\n$"
  ARGS plan route --scenery ${plan_scenery} --from KAAA --to ZZZZ --out ${plan_out}/none.fp)
pelmar_cli_case(plan_route_needs_to EXIT 2 MATCH "^usage: pelmar-cli plan"
  ARGS plan route --from KAAA --out ${plan_out}/none.fp)
pelmar_cli_case(plan_route_bad_range EXIT 2 MATCH "^usage: pelmar-cli plan"
  ARGS plan route --from 0,0 --to 1,1 --range 250 --out ${plan_out}/none.fp)
pelmar_cli_case(plan_route_bad_position EXIT 2 MATCH "^usage: pelmar-cli plan"
  ARGS plan route --from 95,0 --to 1,1 --out ${plan_out}/none.fp)
pelmar_cli_case(plan_route_uncreatable EXIT 1 MATCH "^pelmar-cli: [^\n]*/no/such/dir.fp: cannot write: No such file or directory\n$"
  ARGS plan route --from 0,0 --to 1,1 --out ${plan_out}/no/such/dir.fp)
pelmar_cli_case(plan_show_bad_units EXIT 2 MATCH "^usage: pelmar-cli plan"
  ARGS plan show ${plan_out}/route.fp --units 2)
pelmar_cli_case(plan_unknown_subcommand EXIT 2 MATCH "^usage: pelmar-cli plan" ARGS plan frobnicate x)
pelmar_cli_case(plan_show_not_a_plan EXIT 1
  MATCH "^pelmar-cli: [^\n]*plan_not_a_plan.fp: is not a flight plan: its units word is 18759, neither 0 nor 1\n$"
  ARGS plan show ${plan_fixtures}/plan_not_a_plan.fp)
pelmar_cli_case(plan_show_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*plan_missing.fp: cannot open\n$"
  ARGS plan show ${plan_fixtures}/plan_missing.fp)
pelmar_cli_case(plan_from_gpx_malformed EXIT 1
  MATCH "^pelmar-cli: [^\n]*plan_malformed.gpx: malformed XML at line 3: </rte> does not close the open element\n$"
  ARGS plan from-gpx ${plan_fixtures}/plan_malformed.gpx --out ${plan_out}/malformed.fp)
pelmar_cli_case(plan_from_gpx_not_xml EXIT 1 MATCH "map_line.geojson: malformed XML at line [0-9]+: text outside the root element\n$"
  ARGS plan from-gpx ${plan_fixtures}/map_line.geojson --out ${plan_out}/geojson.fp)
# Positions may also be written in degrees and minutes, as route strings have them.
pelmar_cli_case(plan_route_degrees_minutes EXIT 0 MATCH "111\\.1 km\n2 waypoints\n$"
  ARGS plan route --from 0000N00000E --to 0000N00100E --units 1 --out ${plan_out}/equator_dm.fp)
pelmar_cli_case(plan_route_bad_minutes EXIT 2 MATCH "^usage: pelmar-cli plan"
  ARGS plan route --from 4260N08900W --to 1,1 --out ${plan_out}/none.fp)
