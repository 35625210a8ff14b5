# cmake -DROOT=<source dir> -P CheckLayers.cmake: fails when an include breaks the layering.
#  - platform/: a group includes only itself and the groups before it in kGroups (so the
#    dependencies between groups point one way), and only platform/sdl/ includes SDL.
#  - the project's folders include only the folders their entry in kFolders names: core/ needs
#    nothing, json/ (nlohmann-json only) and files/ (stored files, standard library only)
#    nothing, solve/ (searches off the main thread) only core/, levels/ only core/ and json/,
#    tools/ only those and files/, platform/ only json/ and files/, desktop/ (the icon's build
#    step) only platform/, the game never reaches above its layer.
#  - the tests of core/, files/, solve/, levels/ and tools/ include nothing of the engine or the
#    game.
# Each broken rule is printed as "file: include (why)".
cmake_minimum_required(VERSION 3.25)

set(kGroups math os net scene tween input runtime render ui audio ads online backend sdl)

# What each folder may include besides itself (tests/<x> also includes tests/<x>/ files).
set(kGame core json files solve levels platform state play frontend flow services editor)
set(allow_core "")
set(allow_json "")
set(allow_files "")
set(allow_solve core)
set(allow_levels core json)
set(allow_tools core json files levels)
set(allow_platform json files)
set(allow_state core json files levels platform)
foreach(folder play frontend flow services editor)
  set(allow_${folder} ${kGame})
endforeach()
set(allow_scenes ${kGame})
set(allow_app ${kGame} scenes)
set(allow_desktop platform)
set(allow_tests_core core support)
set(allow_tests_files files support)
set(allow_tests_solve core solve support)
set(allow_tests_levels core json levels support)
set(allow_tests_tools core json files levels support)
set(kFolders core json files solve levels tools platform state play frontend flow services
  editor scenes app desktop tests/core tests/files tests/solve tests/levels tests/tools)

set(failures "")

# Project includes ("folder/...") of a file, one per list entry.
function(project_includes file out)
  file(READ "${file}" text)
  string(REGEX MATCHALL "#include \"[^\"]+\"" found "${text}")
  set(result "")
  foreach(inc IN LISTS found)
    string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" path "${inc}")
    list(APPEND result "${path}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# platform/ groups, in one direction.
file(GLOB platform_files "${ROOT}/platform/*/*.h" "${ROOT}/platform/*/*.cpp")
foreach(file IN LISTS platform_files)
  file(RELATIVE_PATH rel "${ROOT}" "${file}")
  string(REGEX REPLACE "^platform/([^/]+)/.*" "\\1" group "${rel}")
  list(FIND kGroups "${group}" rank)
  if(rank EQUAL -1)
    string(APPEND failures "${rel}: group ${group} is not in the layer list of cmake/CheckLayers.cmake\n")
    continue()
  endif()
  project_includes("${file}" includes)
  foreach(inc IN LISTS includes)
    if(inc MATCHES "^platform/([^/]+)/")
      list(FIND kGroups "${CMAKE_MATCH_1}" target)
      if(target GREATER rank)
        string(APPEND failures "${rel}: ${inc} (${group} may not include ${CMAKE_MATCH_1})\n")
      endif()
    endif()
  endforeach()
  if(NOT group STREQUAL "sdl")
    file(READ "${file}" text)
    if(text MATCHES "#include <SDL")
      string(APPEND failures "${rel}: includes SDL (only platform/sdl/ may)\n")
    endif()
  endif()
endforeach()

# The project's folders.
foreach(folder IN LISTS kFolders)
  string(REPLACE "/" "_" key "${folder}")
  set(allowed ${allow_${key}} "${folder}")
  string(REGEX REPLACE "^tests/" "" own "${folder}")
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${file}")
    project_includes("${file}" includes)
    foreach(inc IN LISTS includes)
      if(NOT inc MATCHES "/")
        continue()  # a file beside it
      endif()
      string(REGEX REPLACE "/.*" "" top "${inc}")
      list(FIND allowed "${top}" ok)
      if(ok EQUAL -1 AND NOT (folder MATCHES "^tests/" AND top STREQUAL own))
        string(APPEND failures "${rel}: ${inc} (${folder}/ may not include ${top}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layering broken:\n${failures}")
endif()
message(STATUS "Layering holds")
