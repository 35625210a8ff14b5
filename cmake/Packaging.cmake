# The Debian package (cpack -G DEB, `make deb`): the installed files under /usr, with the
# libraries' packages found by dpkg-shlibdeps and the font the game loads at run time.
set(VEXLO_PACKAGE_MAINTAINER "The vexlo developers <vexlo@localhost>" CACHE STRING
  "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexlo)
set(CPACK_PACKAGE_VENDOR "The vexlo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VEXLO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The long description below the summary line (CPack indents its lines).
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Blocks two or three cells long lie on a 6x6 or 7x7 grid and slide only along"
  "their own line; free the red block through the exit in the right edge, in as"
  "few moves as possible. 600 levels in seven graded packs, undo, hints from a"
  "breadth-first solver, English and Vietnamese, and a level editor with live"
  "solving. vexlo-tool solves, generates and checks levels.")
include(CPack)
