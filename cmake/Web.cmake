# The browser build: compiled by emscripten against the libraries that
# scripts/web/prepare-libs.sh builds into VANTEL_WEB_PREFIX.
set(VANTEL_WEB_PREFIX "" CACHE PATH "Where scripts/web/prepare-libs.sh installed the web libraries")
if(NOT VANTEL_WEB_PREFIX OR NOT EXISTS "${VANTEL_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "VANTEL_WEB_PREFIX must name the folder scripts/web/prepare-libs.sh prints")
endif()
list(APPEND CMAKE_PREFIX_PATH "${VANTEL_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${VANTEL_WEB_PREFIX}")
set(VANTEL_BENCH OFF)
# Debian's emscripten has libc++ 13: <coroutine> lives in <experimental/coroutine>,
# and std::to_chars of a float is missing. Our own small stand-ins fill the gap.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web-include")
# clang 14 accepts the experimental types under their std names with a
# deprecation note; that note is the only thing it has to say.
# EM_ASM blocks name their arguments $0, $1.
add_compile_options(-fexceptions)
list(APPEND VANTEL_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)
# SDL2_image decodes PNG with its built-in decoder here, yet its package
# file still asks for libpng: an empty stand-in answers that question.
if(NOT TARGET PNG::PNG)
    add_library(PNG::PNG INTERFACE IMPORTED)
endif()
# emscripten's own root holds a package file for its downloadable SDL2 port;
# ours comes first.
foreach(package SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype nlohmann_json)
    set(${package}_DIR "${VANTEL_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
set(nlohmann_json_DIR "${VANTEL_WEB_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)
