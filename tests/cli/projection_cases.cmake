# Command-line cases of `pelmar-cli project`, each fed a fixture on stdin.
# pelmar_projection_cli_case(NAME EXIT code MATCH regex [NO_MATCH regex] [INPUT file] ARGS args...)
function(pelmar_projection_cli_case name)
  cmake_parse_arguments(ARG "" "EXIT;MATCH;NO_MATCH;INPUT" "ARGS" ${ARGN})
  set(defines -DEXPECT_EXIT=${ARG_EXIT} -DMATCH=${ARG_MATCH})
  if(ARG_NO_MATCH)
    list(APPEND defines -DNO_MATCH=${ARG_NO_MATCH})
  endif()
  if(ARG_INPUT)
    list(APPEND defines -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/${ARG_INPUT})
  endif()
  string(REPLACE ";" "@@" command "$<TARGET_FILE:pelmar-cli>;${ARG_ARGS}")
  add_test(NAME cli.${name}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command}" ${defines} -P ${CMAKE_CURRENT_SOURCE_DIR}/run_cli.cmake)
endfunction()

set(lambert --kind 1 --datum 8 --std1 33 --std2 45 --midlat 39 --midlon -96)
# PROJ's lcc gives 358826.90 N, 667237.25 E for the first point: stored truncated. The origin is
# (0, 0); the third, south-west of it, keeps its signs when truncated.
pelmar_projection_cli_case(project_forward EXIT 0 INPUT projection_forward.txt
  MATCH "^358826 667237\n0 0\n-[0-9]+ -[0-9]+\n$" ARGS project ${lambert})
pelmar_projection_cli_case(project_inverse EXIT 0 INPUT projection_inverse.txt
  MATCH "^39\\.000000000 -96\\.000000000\n41\\.97860[0-9]+ -87\\.9047[0-9]+\n$" ARGS project --inverse ${lambert})
pelmar_projection_cli_case(project_unknown_kind_forward EXIT 0 INPUT projection_forward.txt
  MATCH "^41978611 -87904722\n39000000 -96000000\n" ARGS project --kind 7 --datum 8 --std1 0 --std2 0 --midlat 0 --midlon 0)
pelmar_projection_cli_case(project_unknown_kind_inverse EXIT 0 INPUT projection_inverse.txt
  MATCH "^-\n-\n$" ARGS project --inverse --kind -1 --datum 8 --std1 0 --std2 0 --midlat 0 --midlon 0)
# Parallels symmetric about the equator give no cone: nothing inverts, every point has no image.
pelmar_projection_cli_case(project_symmetric_parallels_inverse EXIT 0 INPUT projection_inverse.txt
  MATCH "^-\n-\n$" ARGS project --inverse --kind 0 --datum 8 --std1 30 --std2 -30 --midlat 39 --midlon -96)
pelmar_projection_cli_case(project_symmetric_parallels_forward EXIT 0 INPUT projection_forward.txt
  MATCH "^2147483647 2147483647\n2147483647 2147483647\n-2147483647 -2147483647\n$"
  ARGS project --kind 1 --datum 8 --std1 30 --std2 -30 --midlat 39 --midlon -96)
pelmar_projection_cli_case(project_bad_lines EXIT 1 INPUT projection_bad.txt
  MATCH "^0 0\n0 0\n.*line 2: [^\n]*\"39000000 x\".*line 3: .*line 4: [^\n]*\"1 2 3\".*line 5: [^\n]*99999999999"
  NO_MATCH "line [16]:" ARGS project ${lambert})
pelmar_projection_cli_case(project_missing_option EXIT 2 MATCH "^usage: pelmar-cli project \\[--inverse\\]"
  ARGS project --kind 1 --datum 8 --std1 33 --std2 45 --midlat 39)
pelmar_projection_cli_case(project_bad_kind EXIT 2 MATCH "^usage: pelmar-cli project"
  ARGS project --kind 70000 --datum 8 --std1 33 --std2 45 --midlat 39 --midlon -96)
pelmar_projection_cli_case(project_bad_degrees EXIT 2 MATCH "^usage: pelmar-cli project"
  ARGS project --kind 1 --datum 8 --std1 north --std2 45 --midlat 39 --midlon -96)
pelmar_projection_cli_case(project_extra_word EXIT 2 MATCH "^usage: pelmar-cli project" ARGS project ${lambert} extra)
