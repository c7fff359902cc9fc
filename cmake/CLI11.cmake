# CLI11, the command-line library (header only, Debian's libcli11-dev): the
# target CLI11::CLI11. The web build's toolchain does not look in the host's
# include folders, so there the headers are reached through a folder of the
# build tree that holds only a link to them.
if(TARGET CLI11::CLI11)
    return()
endif()
if(EMSCRIPTEN)
    set(VANTEL_CLI11_INCLUDE ${PROJECT_BINARY_DIR}/cli11-include)
    file(MAKE_DIRECTORY ${VANTEL_CLI11_INCLUDE})
    file(CREATE_LINK /usr/include/CLI ${VANTEL_CLI11_INCLUDE}/CLI SYMBOLIC)
    add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
    target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${VANTEL_CLI11_INCLUDE})
else()
    find_package(CLI11 CONFIG REQUIRED GLOBAL)
endif()
