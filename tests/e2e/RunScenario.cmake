# Runs one scenario: vexlo --headless --script SCRIPT --data-dir DATA_DIR, with DATA_DIR emptied
# first so every run starts from default preferences. A file beside the scenario with the same
# name and the extension .args holds more options for vexlo (for example --play 5:0), separated
# by blanks. SIZE, when given, is the frame size (--size); EXTRA, more options. With a .held file
# beside it, the data folder's lock is held by another process meanwhile. Fails when vexlo exits
# with non-zero.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(extra "")
if(EXISTS ${dir}/${name}.args)
  file(READ ${dir}/${name}.args extra)
  string(STRIP "${extra}" extra)
  separate_arguments(extra UNIX_COMMAND "${extra}")
endif()
if(SIZE)
  list(APPEND extra --size ${SIZE})
endif()
# EXTRA: more options for this run (a list, e.g. --check-frames).
if(EXTRA)
  list(APPEND extra ${EXTRA})
endif()
# A file <name>.held beside it: another vexlo holds the data folder (flock on its lock file,
# as a second instance finds it) while this one runs.
set(held "")
if(EXISTS ${dir}/${name}.held)
  set(held flock ${DATA_DIR}/vexlo.lock)
endif()
execute_process(COMMAND ${held} ${VEXLO} --headless --script ${SCRIPT} --data-dir ${DATA_DIR} ${extra}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit status ${status})")
endif()
# A file <name>.after beside it is a second scenario run next on the same data folder: the game
# started again over what the first run stored.
if(EXISTS ${dir}/${name}.after)
  execute_process(COMMAND ${VEXLO} --headless --script ${dir}/${name}.after --data-dir ${DATA_DIR}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scenario ${dir}/${name}.after failed (exit status ${status})")
  endif()
endif()
