# First-run cases: vexlo started as a new user might start it, with no display, wrong options,
# a wrong assets folder or a broken scenario. Each must exit with the stated status and say why
# on stderr. Run as: cmake -DVEXLO=path -DWORK=dir -P FirstRun.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/art-only/art)
file(WRITE ${WORK}/ok.scenario "wait 0.1\n")
file(WRITE ${WORK}/empty.scenario "# nothing but a comment\n\n")
string(ASCII 27 esc)
string(ASCII 1 ctl)
file(WRITE ${WORK}/binary.scenario "wait 0.1\ntap ${esc}[2J${ctl}\n")
execute_process(COMMAND mkfifo ${WORK}/fifo.scenario)
set(D --data-dir ${WORK}/data)

include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)

expect("no display" 1 "no display was found"
  ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
  ${VEXLO} ${D})
expect("no display, how to run headless" 1 "vexlo --headless --script FILE"
  ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
  ${VEXLO} ${D})
expect("pack out of range" 2 "there is no pack 9: packs are 0 to 6" ${VEXLO} --play 9:999 ${D})
expect("level past the pack" 2 "pack 0 has 100 levels, 0 to 99" ${VEXLO} --play 0:100 ${D})
expect("7x7 level past the pack" 2 "pack 6 has 50 levels, 0 to 49" ${VEXLO} --play 6:50 ${D})
expect("headless without a scenario" 2 "--headless needs --script FILE" ${VEXLO} --headless ${D})
expect("missing assets folder" 1 "the assets folder ${WORK}/nowhere does not exist"
  ${VEXLO} --headless --script ${WORK}/ok.scenario --assets ${WORK}/nowhere ${D})
expect("assets folder without packs" 1 "${WORK}/art-only has no level pack vexlo/0.txt"
  ${VEXLO} --headless --script ${WORK}/ok.scenario --assets ${WORK}/art-only ${D})
expect("empty scenario" 1 "empty.scenario: no commands"
  ${VEXLO} --headless --script ${WORK}/empty.scenario ${D})
expect("missing scenario" 1 "the scenario file cannot be read"
  ${VEXLO} --headless --script ${WORK}/none.scenario ${D})
# Nothing ever writes to it: the open must not wait for a writer.
expect("scenario that is a FIFO" 1 "the scenario file cannot be read (it is not a regular file)"
  ${VEXLO} --headless --script ${WORK}/fifo.scenario ${D})
expect("scenario with control bytes" 1 "byte \\x1b at column 5 is not text"
  ${VEXLO} --headless --script ${WORK}/binary.scenario ${D})
string(FIND "${last_err}" "${esc}" raw_esc)
string(FIND "${last_err}" "${ctl}" raw_ctl)
if(NOT raw_esc EQUAL -1 OR NOT raw_ctl EQUAL -1)
  message(SEND_ERROR "the control bytes of the scenario reached stderr raw:\n${last_err}")
endif()
