# Runs one command-line case: -DCOMMAND=<words joined by @@> -DEXPECT_EXIT=<code> -DMATCH=<regex>
# [-DNO_MATCH=<regex>] [-DINPUT=<file fed to stdin>] [-DQUIET=ON | -DBARE=ON]. Fails unless the exit code and
# the combined output agree; with QUIET the command runs without a display, a Qt platform or
# XDG_RUNTIME_DIR, and must write nothing on standard error; BARE runs so without the second
# rule (for cases that fail on purpose).
string(REPLACE "@@" ";" COMMAND "${COMMAND}")
set(input_option "")
if(DEFINED INPUT)
  set(input_option INPUT_FILE "${INPUT}")
endif()
if(QUIET OR BARE)
  foreach(variable DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM)
    unset(ENV{${variable}})
  endforeach()
endif()
execute_process(COMMAND ${COMMAND} ${input_option} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit ${code}, expected ${EXPECT_EXIT}\n${all}")
endif()
if(QUIET AND NOT err STREQUAL "")
  message(FATAL_ERROR "standard error is not empty:\n${err}")
endif()
if(DEFINED MATCH AND NOT all MATCHES "${MATCH}")
  message(FATAL_ERROR "output does not match ${MATCH}:\n${all}")
endif()
if(DEFINED NO_MATCH AND all MATCHES "${NO_MATCH}")
  message(FATAL_ERROR "output matches ${NO_MATCH}:\n${all}")
endif()
