# What `make package` installs and how it becomes a Debian package: the program in bin, its
# resources (templates, language files, the synthesised clips) under share/zentarow, where the
# installed program looks for them, and a desktop entry with the icon the build draws.

include(GNUInstallDirs)

install(TARGETS zentarow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZT_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zentarow/assets)
install(DIRECTORY ${ZT_GENERATED_ASSETS_DIR}/Audio
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zentarow/generated-assets)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/zentarow.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET zt_icon)
    install(FILES ${ZT_ICON_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentarow)
set(CPACK_PACKAGE_VERSION 0.9.0)
set(CPACK_PACKAGE_VENDOR "The Zentarow developers")
set(CPACK_PACKAGE_CONTACT "The Zentarow developers <zentarow@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Path-tracing puzzle game on a 6 x 6 board")
set(CPACK_PACKAGE_DESCRIPTION
    "Trace paths through touching pieces of one kind: paths score, combo, drop and refill, in three ways of playing, twelve languages and three themes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the program's own links; the fonts are found at run time, and sound
# and image writing open SDL_mixer and SDL_image when first used, so those are named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-core, fonts-noto-ui-core, fonts-noto-cjk, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
# Opened at run time (the notices of a window in the background, the play log of a build that
# sends one); the game plays without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify4, libcurl4")
include(CPack)
