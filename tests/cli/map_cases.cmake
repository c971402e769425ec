# pelmar-cli map: import, info, export and geojson, with the failures and their messages.
set(map_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
set(map_out ${CMAKE_CURRENT_BINARY_DIR}/map_out)
file(MAKE_DIRECTORY ${map_out})

pelmar_cli_case(map_import_text EXIT 0 MATCH "^$"
  ARGS map import ${map_fixtures}/map_small.txt ${map_out}/small.map)
pelmar_cli_case(map_info EXIT 0
  MATCH "^version 2\nbounds west -123\\.000000 east -81\\.000000 south 41\\.500000 north 49\\.000000\nregion \"Lake Test\" kind 2 minZoom 3 west -83\\.000000 east -81\\.000000 south 41\\.500000 north 42\\.500000 points 4\nregion \"Border\" kind 3 minZoom 0 [^\n]* points 2\nregions 2 points 6 largest filled 4\n$"
  ARGS map info ${map_out}/small.map)
set_tests_properties(cli.map_info PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(map_export_region EXIT 0 MATCH "^$"
  ARGS map export ${map_out}/small.map ${map_out}/border.txt --region Border)
set_tests_properties(cli.map_export_region PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(map_export_unknown_region EXIT 1 MATCH "no region named \"Nowhere\""
  ARGS map export ${map_out}/small.map ${map_out}/none.txt --region Nowhere)
set_tests_properties(cli.map_export_unknown_region PROPERTIES DEPENDS cli.map_import_text)
pelmar_cli_case(map_import_bad_count EXIT 1 MATCH "^pelmar-cli: [^\n]*map_bad_count.txt: This TXT file does not appear to contain valid data\n$"
  ARGS map import ${map_fixtures}/map_bad_count.txt ${map_out}/bad.map)
pelmar_cli_case(map_import_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*map_missing.txt: Cannot Open Input File\n$"
  ARGS map import ${map_fixtures}/map_missing.txt ${map_out}/missing.map)
pelmar_cli_case(map_import_uncreatable EXIT 1 MATCH "^pelmar-cli: [^\n]*/no/such/dir.map: Cannot Create Output File: No such file or directory\n$"
  ARGS map import ${map_fixtures}/map_small.txt ${map_out}/no/such/dir.map)
pelmar_cli_case(map_info_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*map_missing.map: Cannot open file\n$"
  ARGS map info ${map_fixtures}/map_missing.map)
# A file that is not a map is refused with the reason, not shown as an empty map.
pelmar_cli_case(map_info_not_a_map EXIT 1
  MATCH "^pelmar-cli: [^\n]*map_not_a_map.map: Not a map file \\(the map's bounds are not latitudes and longitudes\\)\n$"
  ARGS map info ${map_fixtures}/map_not_a_map.map)
pelmar_cli_case(map_export_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*map_missing.map: Cannot Open Input File\n$"
  ARGS map export ${map_fixtures}/map_missing.map ${map_out}/x.txt)
pelmar_cli_case(map_geojson EXIT 0 MATCH "^1 regions, 2 points\n$"
  ARGS map geojson ${map_fixtures}/map_line.geojson ${map_out}/line.map --kind 3 --minzoom 5)
# One arc joined 2,000 times would make a line of 2,000,001 points: refused before it is made.
pelmar_cli_case(map_geojson_arc_reused EXIT 1
  MATCH "^pelmar-cli: [^\n]*map_arc_reused.json: This file would make a map too large: a line joined from TopoJSON arcs of more than 1,000,000 points\n$"
  ARGS map geojson ${map_fixtures}/map_arc_reused.json ${map_out}/reused.map)
pelmar_cli_case(map_geojson_bad_kind EXIT 2 MATCH "usage: pelmar-cli map"
  ARGS map geojson ${map_fixtures}/map_line.geojson ${map_out}/line2.map --kind 300)
pelmar_cli_case(map_region_outside_export EXIT 2 MATCH "usage: pelmar-cli map"
  ARGS map info ${map_out}/small.map --region Border)
pelmar_cli_case(map_unknown EXIT 2 MATCH "usage: pelmar-cli map" ARGS map frobnicate)
pelmar_cli_case(map_nothing EXIT 2 MATCH "usage: pelmar-cli map" ARGS map)
# Out through the north edge and back gives two lines; the far polygon is dropped, the pond
# (under 1 km2) too.
pelmar_cli_case(map_geojson_clip EXIT 0 MATCH "^2 regions, 4 points\n$"
  ARGS map geojson ${map_fixtures}/map_clip.geojson ${map_out}/clip.map --kind 1 --minzoom 255
    --clip 40,-100,45,-90 --min-area 1)
pelmar_cli_case(map_geojson_clip_info EXIT 0
  MATCH "^version 2\nbounds west -98\\.000000 east -92\\.000000 south 44\\.000000 north 45\\.000000\nregion \"Shore\" kind 1 minZoom 255 [^\n]* north 45\\.000000 points 2\nregion \"Shore\" "
  ARGS map info ${map_out}/clip.map)
set_tests_properties(cli.map_geojson_clip_info PROPERTIES DEPENDS cli.map_geojson_clip)
foreach(bad 45,-100,40,-90 40,-100,45 40,-100,45,-90,1 40,x,45,-90 -91,-100,45,-90)
  string(MAKE_C_IDENTIFIER "${bad}" id)
  pelmar_cli_case(map_geojson_bad_clip_${id} EXIT 2 MATCH "usage: pelmar-cli map"
    ARGS map geojson ${map_fixtures}/map_clip.geojson ${map_out}/bad_clip.map --clip ${bad})
endforeach()
pelmar_cli_case(map_geojson_bad_area EXIT 2 MATCH "usage: pelmar-cli map"
  ARGS map geojson ${map_fixtures}/map_clip.geojson ${map_out}/bad_area.map --min-area -1)
# The line runs 1 km inside the pond's south shore all the way: it is left to the pond. A
# distance or area without the shores' file, or a file that is not there, is refused.
pelmar_cli_case(map_geojson_away_from EXIT 0 MATCH "^0 regions, 0 points\n$"
  ARGS map geojson ${map_fixtures}/map_line_on_shore.geojson ${map_out}/away.map --kind 3
    --away-from ${map_fixtures}/map_pond.geojson --away-km 3)
pelmar_cli_case(map_geojson_away_km_alone EXIT 2 MATCH "usage: pelmar-cli map"
  ARGS map geojson ${map_fixtures}/map_line.geojson ${map_out}/away2.map --away-km 3)
pelmar_cli_case(map_geojson_away_from_missing EXIT 1 MATCH "^pelmar-cli: [^\n]*none.geojson: Cannot Open Input File\n$"
  ARGS map geojson ${map_fixtures}/map_line.geojson ${map_out}/away3.map --away-from ${map_fixtures}/none.geojson)
