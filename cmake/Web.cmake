# The web build (emcmake cmake ...): the same sources compiled to WebAssembly by Emscripten.
# SDL2 and its libraries come from VEXLO_WEB_DEPS, the prefix web/deps.sh built them into from
# Debian's sources; the header-only libraries (nlohmann-json, CLI11, spdlog and its fmt) are
# Debian's own headers, seen through a folder of links of their own so the rest of /usr/include
# (the host's C library) stays out of the build. Included by the top-level CMakeLists.txt in
# place of the desktop's find_package calls.

set(VEXLO_WEB_DEPS "" CACHE PATH "Prefix of the web build's SDL2 libraries (web/deps.sh)")
option(VEXLO_WEB_THREADS "Build with pthreads (the page must be cross-origin isolated)" ON)
set(VEXLO_WEB_OUTPUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Folder the page is written to")
if(NOT EXISTS "${VEXLO_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "VEXLO_WEB_DEPS (${VEXLO_WEB_DEPS}) holds no SDL2 for the web; "
    "make web builds it (web/deps.sh)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${VEXLO_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${VEXLO_WEB_DEPS}")
# SDL2_image's installed package asks for libpng even when, as here, it loads PNG with its own
# stb code and needs none.
add_library(PNG::PNG INTERFACE IMPORTED)
# The static libraries go by the names the desktop's shared ones have.
find_package(SDL2 REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
endforeach()

# Every object agrees on threads and exceptions (CLI11 and the game catch them), or the link
# fails on mismatched wasm features.
add_compile_options(-fexceptions)
# Clang 14 reports these where the desktop's GCC does not; the desktop build judges them. EM_ASM
# blocks name their arguments $0, $1, ...
target_compile_options(vexlo_warnings INTERFACE -Wno-unused-private-field
  -Wno-unused-const-variable -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)
if(VEXLO_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

# The parts of C++20's library Emscripten's libc++ 13 lacks (web/compat/stop_token says which).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")

set(web_include "${PROJECT_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(dir nlohmann CLI spdlog fmt httplib.h)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: make web installs its Debian package")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_include}/${dir}" SYMBOLIC)
endforeach()

add_library(vexlo_web_headers INTERFACE)
target_include_directories(vexlo_web_headers SYSTEM INTERFACE "${web_include}")
add_library(nlohmann_json::nlohmann_json ALIAS vexlo_web_headers)
add_library(CLI11::CLI11 ALIAS vexlo_web_headers)
add_library(vexlo_web_spdlog INTERFACE)
target_link_libraries(vexlo_web_spdlog INTERFACE vexlo_web_headers)
target_compile_definitions(vexlo_web_spdlog INTERFACE
  SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
add_library(spdlog::spdlog ALIAS vexlo_web_spdlog)

# vexlo_web_page(TARGET): links TARGET as the page's program and writes the page around it.
# Threads: vexlo.js, vexlo.wasm and vexlo.worker.js; without: vexlo-nothreads.js and .wasm.
# Both builds share index.html and the data package (vexlo.data, vexlo.data.js), which either
# tree writes (the same bytes).
function(vexlo_web_page target)
  if(VEXLO_WEB_THREADS)
    set(name vexlo)
    # Hint searches, the live solver and the par table each hold a worker; the pool is made
    # before main, so starting one never waits for the page's main thread.
    target_link_options(${target} PRIVATE -sPTHREAD_POOL_SIZE=6 -sPTHREAD_POOL_SIZE_STRICT=0)
  else()
    set(name vexlo-nothreads)
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${VEXLO_WEB_OUTPUT}")
  set(page "${PROJECT_SOURCE_DIR}/web/page")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's audio resumes the page's sound at the first touch or key (browsers start it only
    # after a gesture) with these; the file keeps the shell away from their dollar signs.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','UTF8ToString']" -Wno-pthreads-mem-growth
    "SHELL:--pre-js ${page}/prerun.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/prerun.js"
    "${page}/library-functions.json")

  # The data package: the assets and the game's two faces of DejaVu Sans, where the game looks
  # for them on Linux, so the same code finds them.
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set(data "${VEXLO_WEB_OUTPUT}/vexlo.data")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  add_custom_command(OUTPUT "${data}" "${data}.js"
    COMMAND "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager" "${data}"
      --preload "${PROJECT_SOURCE_DIR}/assets@/assets"
      --preload "${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
      --preload "${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
      --js-output="${data}.js" --no-node
    DEPENDS ${asset_files} "${font_dir}/DejaVuSans.ttf" "${font_dir}/DejaVuSans-Bold.ttf"
    COMMENT "Packing the assets and fonts for the web")
  set(copies "")
  foreach(file index.html page.js page.css)
    add_custom_command(OUTPUT "${VEXLO_WEB_OUTPUT}/${file}"
      COMMAND ${CMAKE_COMMAND} -E copy "${page}/${file}" "${VEXLO_WEB_OUTPUT}/${file}"
      DEPENDS "${page}/${file}")
    list(APPEND copies "${VEXLO_WEB_OUTPUT}/${file}")
  endforeach()
  add_custom_target(vexlo_web_page ALL DEPENDS "${data}" ${copies})
  add_dependencies(${target} vexlo_web_page)
endfunction()
