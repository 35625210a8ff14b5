# Runs one scenario: vexlo --headless --script SCRIPT --data-dir DATA_DIR, with DATA_DIR emptied
# first so every run starts from default preferences. Fails when vexlo exits with non-zero.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(COMMAND ${VEXLO} --headless --script ${SCRIPT} --data-dir ${DATA_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit status ${status})")
endif()
