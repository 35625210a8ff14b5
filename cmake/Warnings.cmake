# Strict warnings for every target of the project (not for third-party headers).
add_library(vexlo_warnings INTERFACE)
target_compile_options(vexlo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2)
# GCC 12 reports -Wrestrict inside libstdc++'s string code at -O3 (GCC bug 105651), and
# -Wmaybe-uninitialized through inlined std::optional; both are false alarms there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vexlo_warnings INTERFACE -Wno-restrict -Wno-maybe-uninitialized)
endif()
if(VEXLO_WERROR)
  target_compile_options(vexlo_warnings INTERFACE -Werror)
endif()

# vexlo_library(NAME DIR [DEPS...]): a static library of every .cpp in DIR (recursively, without
# subfolders named in EXCLUDE and files, relative to DIR, named in SKIP), so adding a source file
# needs no edit here.
function(vexlo_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;SKIP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${ex}/")
  endforeach()
  foreach(file IN LISTS ARG_SKIP)
    list(REMOVE_ITEM srcs ${dir}/${file})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vexlo_warnings)
endfunction()
