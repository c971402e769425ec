# --help and --version of every program, answered without a display, a Qt platform or
# XDG_RUNTIME_DIR, on standard output with exit 0; an unknown option is an error (exit 2),
# never a file name. The version comes from the project, as the programs' does.
string(REPLACE "." "\\." version_re "${PROJECT_VERSION}")
set(run_case ${PROJECT_SOURCE_DIR}/tests/cli/run_cli.cmake)

# pelmar_option_case(NAME PROGRAM EXIT MATCH [QUIET] ARGS...)
function(pelmar_option_case name program code match quiet)
  set(defines -DEXPECT_EXIT=${code} -DMATCH=${match})
  if(quiet)
    list(APPEND defines -DQUIET=ON)
  else()
    # Errors still run without a display: the options are read before any window.
    list(APPEND defines -DBARE=ON)
  endif()
  string(REPLACE ";" "@@" command "$<TARGET_FILE:${program}>;${ARGN}")
  add_test(NAME options.${name} COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command}" ${defines} -P ${run_case})
  set_tests_properties(options.${name} PROPERTIES TIMEOUT 30)
endfunction()

foreach(program pelmar pelmar-cli pelmar-bglc pelmar-fs5sim)
  pelmar_option_case(${program}_help ${program} 0 "^usage:[ \n]+${program} " ON --help)
  pelmar_option_case(${program}_short_help ${program} 0 "^usage:[ \n]+${program} " ON -h)
  pelmar_option_case(${program}_version ${program} 0 "^${program} ${version_re}\n$" ON --version)
endforeach()
pelmar_option_case(pelmar_short_version pelmar 0 "^pelmar ${version_re}\n$" ON -v)
# Options after files are still options; "--" makes what follows file names.
pelmar_option_case(pelmar_help_after_file pelmar 0 "^usage: pelmar " ON some.map --help)

# Unknown options: a message naming the option, the usage, exit 2.
pelmar_option_case(pelmar_unknown_long pelmar 2 "^pelmar: Unknown option 'no-such-option'\\.\nusage: pelmar " OFF --no-such-option)
pelmar_option_case(pelmar_unknown_short pelmar 2 "^pelmar: Unknown option 'x'\\.\nusage: pelmar " OFF -x)
pelmar_option_case(pelmar_settings_without_file pelmar 2 "^pelmar: Missing value after '--settings'\\.\nusage: pelmar " OFF --settings)
pelmar_option_case(cli_unknown pelmar-cli 2 "^usage:\n  pelmar-cli load" OFF --no-such-option)
pelmar_option_case(bglc_unknown pelmar-bglc 2 "^usage: pelmar-bglc " OFF -x in.txt -o out.bgl)
pelmar_option_case(fs5sim_unknown pelmar-fs5sim 2 "^usage: pelmar-fs5sim " OFF --no-such-option)

# The tools' messages name the program and then the file: "PROGRAM: FILE: what happened".
pelmar_option_case(bglc_cannot_write pelmar-bglc 1 "^pelmar-bglc: [^\n]*/no/such/dir/out.bgl: cannot write\n$" OFF
  ${PROJECT_SOURCE_DIR}/tests/cli/fixtures/small.txt -o ${CMAKE_CURRENT_BINARY_DIR}/no/such/dir/out.bgl)
pelmar_option_case(bglc_bad_description pelmar-bglc 1 "^pelmar-bglc: [^\n]*map_small.txt: line 1: " OFF
  ${PROJECT_SOURCE_DIR}/tests/cli/fixtures/map_small.txt -o ${CMAKE_CURRENT_BINARY_DIR}/out.bgl)
