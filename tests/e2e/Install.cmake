# The game installed as a packager and a player install it: `cmake --install` of the build into
# a staging folder (DESTDIR) under a prefix; the layout, the icon sizes, the desktop entry and
# the AppStream metadata checked with the desktop's own validators; the installed vexlo run from
# / with no --assets (it finds share/vexlo of its own prefix), --assets and VEXLO_ASSETS still
# winning, and --version. Run as:
#   cmake -DBUILD=dir -DWORK=dir -DAPP_ID=id -DVERSION=x.y.z -P Install.cmake
file(REMOVE_RECURSE ${WORK})
set(prefix /opt/vexlo)
set(root ${WORK}/stage${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/stage
  ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()

set(sizes 16 24 32 48 64 128 256 512)
set(files bin/vexlo bin/vexlo-tool share/vexlo/art/icon.svg share/vexlo/vexlo/0.txt
  share/vexlo/vexlo/6.txt share/vexlo/lang/English.txt share/vexlo/lang/Vietnamese.txt
  share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(f IN LISTS files)
  if(NOT EXISTS ${root}/${f})
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()
# Each PNG is the size its folder names (the width and height of its IHDR chunk).
foreach(size IN LISTS sizes)
  set(png ${root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${png})
    message(SEND_ERROR "not installed: ${png}")
    continue()
  endif()
  file(READ ${png} ihdr OFFSET 16 LIMIT 8 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" side "${side}")
  string(LENGTH "${side}" n)
  math(EXPR pad "8 - ${n}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT ihdr STREQUAL "${zeros}${side}${zeros}${side}")
    message(SEND_ERROR "${png}: not ${size}x${size} (IHDR ${ihdr})")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
expect("stdout: desktop entry" 0 "" desktop-file-validate
  ${root}/share/applications/${APP_ID}.desktop)
expect("stdout: AppStream metadata" 0 "Validation was successful" appstreamcli validate --no-net
  ${root}/share/metainfo/${APP_ID}.metainfo.xml)
expect("stdout: AppStream tree" 0 "Validation was successful" appstreamcli validate-tree --no-net
  ${root})

file(WRITE ${WORK}/level.scenario "wait 0.2\nexpect-text lb_level \"Lv.1\"\nexpect-text lb_pack \"Easy\"\n")
set(run ${CMAKE_COMMAND} -E chdir / ${CMAKE_COMMAND} -E env --unset=VEXLO_ASSETS)
set(game ${root}/bin/vexlo --headless --script ${WORK}/level.scenario --data-dir ${WORK}/data)
expect("stdout: the installed game from /" 0 "level.scenario: passed" ${run} ${game} --play 0:0)
expect("--assets wins over the prefix" 1 "the assets folder ${WORK}/none does not exist"
  ${run} ${game} --assets ${WORK}/none)
expect("VEXLO_ASSETS wins over the prefix" 1 "the assets folder ${WORK}/env does not exist"
  ${run} VEXLO_ASSETS=${WORK}/env ${game})
expect("stdout: --version" 0 "vexlo ${VERSION}" ${run} ${root}/bin/vexlo --version)
expect("stdout: vexlo-tool --version" 0 "vexlo-tool ${VERSION}" ${root}/bin/vexlo-tool --version)
