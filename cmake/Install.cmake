# Where `cmake --install` puts the game on a Linux desktop:
#   bin/vantel                                  the game
#   share/vantel/                               its assets (language files, ...)
#   share/applications/vantel.desktop           the menu entry
#   share/icons/hicolor/<size>/apps/vantel.png  the icon, 256x256 and 64x64
# The game finds its assets from its own location: <bin>/../share/vantel
# (VANTEL_INSTALLED_ASSETS below, relative to the executable's folder), so an
# installed tree works wherever its prefix is. Included from the top level
# once the game's target exists.

include(GNUInstallDirs)

set(VANTEL_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/assets/desktop)

if(TARGET vantel)
    install(TARGETS vantel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The assets folder relative to the installed executable's folder.
    file(RELATIVE_PATH VANTEL_INSTALLED_ASSETS
         ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
         ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/vantel)
    target_compile_definitions(vantel PRIVATE VANTEL_INSTALLED_ASSETS="${VANTEL_INSTALLED_ASSETS}")
endif()

# Everything under assets/ except the desktop files, which go elsewhere.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vantel
        PATTERN desktop EXCLUDE)
install(FILES ${VANTEL_DESKTOP_DIR}/vantel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 256 64)
    install(FILES ${VANTEL_DESKTOP_DIR}/vantel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME vantel.png)
endforeach()

# The icon is drawn by code and committed; redraw it with
#   cmake --build <build> --target vantel_desktop_icon
if(TARGET vantel_app)
    add_executable(vantel_icon EXCLUDE_FROM_ALL ${VANTEL_DESKTOP_DIR}/DrawIcon.cpp)
    target_compile_options(vantel_icon PRIVATE ${VANTEL_WARNINGS})
    target_link_libraries(vantel_icon PRIVATE vantel_app)
    add_custom_target(vantel_desktop_icon
        COMMAND vantel_icon ${VANTEL_DESKTOP_DIR}
        DEPENDS vantel_icon
        COMMENT "Drawing the desktop icon into assets/desktop")
endif()
