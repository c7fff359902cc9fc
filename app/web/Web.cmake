# The web game: vantel.js + vantel.wasm + vantel.data (texts and fonts), and
# the page that loads them, all in <build>/app/web/.
set(VANTEL_WEB_OUT ${CMAKE_CURRENT_BINARY_DIR}/web)
set(VANTEL_WEB_FONTS /usr/share/fonts/truetype/dejavu)
set_target_properties(vantel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VANTEL_WEB_OUT} SUFFIX ".js")
target_link_options(vantel PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    # JavaScript helpers SDL's audio and callbacks need (a file: the names start with '$')
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall','UTF8ToString']"
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/storage.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/Languages@/assets/Languages"
    "SHELL:--preload-file ${VANTEL_WEB_FONTS}/DejaVuSans.ttf@${VANTEL_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${VANTEL_WEB_FONTS}/DejaVuSans-Bold.ttf@${VANTEL_WEB_FONTS}/DejaVuSans-Bold.ttf")
set_property(TARGET vantel APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/storage.js)
# The page and its icon beside the game's files.
add_custom_command(TARGET vantel POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${VANTEL_WEB_OUT}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/desktop/vantel-256.png ${VANTEL_WEB_OUT}/icon.png)
