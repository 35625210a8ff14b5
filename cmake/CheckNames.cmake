# cmake -DROOT=<source dir> -P CheckNames.cmake: fails on identifiers C++ reserves for the
# implementation (an underscore and a capital letter, or a double underscore, anywhere), outside
# comments and string literals, in every source and header of the project. Compiler extensions
# the code uses on purpose are listed in kAllowed.
cmake_minimum_required(VERSION 3.25)

set(kAllowed __attribute__ __extension__ __int128 __FILE__ __LINE__ __cxa_demangle __linux__
  __builtin_prefetch)
set(kFolders app bench core editor files flow frontend json levels platform play scenes services
  solve state tests tools)

set(failures "")
foreach(folder IN LISTS kFolders)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(READ "${file}" text)
    # Strings first (they may hold "//"), then comments.
    string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX MATCHALL "[A-Za-z0-9_]*(^|[^A-Za-z0-9_])_[A-Z][A-Za-z0-9_]*|[A-Za-z0-9_]*__[A-Za-z0-9_]*"
           found "${text}")
    foreach(name IN LISTS found)
      string(REGEX REPLACE "^[^A-Za-z0-9_]+" "" name "${name}")
      if(NOT name MATCHES "^_[A-Z]" AND NOT name MATCHES "__")
        continue()
      endif()
      list(FIND kAllowed "${name}" allowed)
      if(allowed EQUAL -1)
        file(RELATIVE_PATH rel "${ROOT}" "${file}")
        string(APPEND failures "${rel}: ${name}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Reserved identifiers (rename with a trailing underscore):\n${failures}")
endif()
message(STATUS "No reserved identifiers")
