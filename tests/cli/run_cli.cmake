# Runs one command-line case: -DCOMMAND=<words joined by @@> -DEXPECT_EXIT=<code> -DMATCH=<regex>
# [-DNO_MATCH=<regex>] [-DINPUT=<file fed to stdin>]. Fails unless the exit code and the combined
# output agree.
string(REPLACE "@@" ";" COMMAND "${COMMAND}")
set(input_option "")
if(DEFINED INPUT)
  set(input_option INPUT_FILE "${INPUT}")
endif()
execute_process(COMMAND ${COMMAND} ${input_option} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit ${code}, expected ${EXPECT_EXIT}\n${all}")
endif()
if(DEFINED MATCH AND NOT all MATCHES "${MATCH}")
  message(FATAL_ERROR "output does not match ${MATCH}:\n${all}")
endif()
if(DEFINED NO_MATCH AND all MATCHES "${NO_MATCH}")
  message(FATAL_ERROR "output matches ${NO_MATCH}:\n${all}")
endif()
