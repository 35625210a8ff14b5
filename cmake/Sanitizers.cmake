# Sanitizer builds: VEXLO_SANITIZE=address gives ASan+UBSan, =thread gives ThreadSanitizer,
# =fuzzer the fuzz targets' build (clang only: libFuzzer's coverage with ASan+UBSan; the fuzz
# executables add libFuzzer's main at link time, see tests/fuzz/).
# GCC's -fsanitize=undefined leaves float-cast-overflow out (a float too large for the integer it
# is converted to), so it is named; clang's includes it, and naming it again changes nothing.
# They compile at -O1 with line tables only (-g1): the sanitizers' reports keep their file and
# line, and the build costs far less than at -O2 with full debug information.
if(NOT VEXLO_SANITIZE STREQUAL "")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()
if(VEXLO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
elseif(VEXLO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(VEXLO_SANITIZE STREQUAL "fuzzer")
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VEXLO_SANITIZE=fuzzer needs clang (libFuzzer): configure with CXX=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
elseif(NOT VEXLO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VEXLO_SANITIZE must be '', 'address', 'thread' or 'fuzzer'")
endif()
