# Runs the game with ARGS (separated by '|') and checks its exit code (CODE), and
# that its standard output matches STDOUT and its error output STDERR
# (regular expressions; empty: not checked).
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND "${GAME}" ${ARGS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL CODE)
  message(FATAL_ERROR "thirty-tides ${ARGS}: exit code ${rc}, expected ${CODE}\n${out}\n${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "thirty-tides ${ARGS}: output does not match '${STDOUT}':\n${out}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "thirty-tides ${ARGS}: errors do not match '${STDERR}':\n${err}")
endif()
