# expect(NAME STATUS TEXT COMMAND...): COMMAND exits with STATUS and its stderr holds TEXT
# (stdout instead when NAME begins with "stdout:"); a miss is reported and fails the script at
# its end. The last stderr is left in last_err.
function(expect name status text)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out
    TIMEOUT 60)
  set(seen "${err}")
  set(stream stderr)
  if(name MATCHES "^stdout:")
    set(seen "${out}")
    set(stream stdout)
  endif()
  string(FIND "${seen}" "${text}" at)
  if(NOT rc STREQUAL "${status}" OR at EQUAL -1)
    message(SEND_ERROR "${name}: exit ${rc} (wanted ${status}), ${stream}:\n${seen}\nwanted: ${text}")
  else()
    message(STATUS "${name}: exit ${rc}: ${text}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()
