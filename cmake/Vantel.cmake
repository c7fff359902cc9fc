# Project-wide compiler settings and helpers.

set(VANTEL_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)

if(VANTEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_definitions(VANTEL_SANITIZE=1)
endif()

if(VANTEL_FUZZ)
    # Every library linked into a fuzz target gets coverage instrumentation.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# vantel_library(NAME SOURCES... [DEPS libs...]): one static library per folder,
# with the folder's parent as include root so headers read "model/Card.h".
function(vantel_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${VANTEL_WARNINGS})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
endfunction()

# vantel_test(NAME SOURCES... [DEPS libs...]): a GoogleTest executable
# registered with ctest test by test. Runs with the tests/ folder's data
# reachable as VANTEL_SOURCE_DIR.
function(vantel_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VANTEL_WARNINGS})
    target_compile_definitions(${name} PRIVATE VANTEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               VANTEL_ARTIFACT_DIR="${PROJECT_BINARY_DIR}/artifacts")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy
        DISCOVERY_TIMEOUT 60)
endfunction()
