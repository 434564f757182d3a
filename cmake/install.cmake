# Installing like a Linux program: the programs in bin/, the shipped data files in
# share/quillnest/ (the programs find it from their own folder, so any prefix works), menu
# entries, icons, metainfo and manual pages; and the Debian package built from the same rules.
# The build's output folder stays a portable copy of its own.

# bin/ and share/ are fixed: the programs look for ../share/quillnest beside their folder.
foreach(program quillnest quillnest-editor quillnest-levels quillnest-pack)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()

if(QUILLNEST_ASSETS)
  # Named one by one: the output folder also holds test programs and files written by playing.
  set(shipped_data
    quillnest.dxg meniu.dxg Editor.dxg computer.dxg forest.dxg underground.dxg kitchen.dxg
    sounds.dxg menu.ogg circuits.ogg forest.ogg caves.ogg kitchen.ogg finale.ogg
    Quillnest.lev Editor.hlp)
  list(TRANSFORM shipped_data PREPEND ${QUILLNEST_OUT}/)
  install(FILES ${shipped_data} ${QUILLNEST_SHIPPED_CONFIG} DESTINATION share/quillnest)
  install(DIRECTORY ${QUILLNEST_ICON_DIR}/hicolor DESTINATION share/icons)
endif()

set(desktop_dir ${CMAKE_SOURCE_DIR}/assets/desktop)
install(FILES ${desktop_dir}/org.quillnest.Quillnest.desktop
              ${desktop_dir}/org.quillnest.Quillnest.Editor.desktop
        DESTINATION share/applications)
install(FILES ${desktop_dir}/org.quillnest.Quillnest.metainfo.xml
              ${desktop_dir}/org.quillnest.Quillnest.Editor.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/quillnest.6 ${CMAKE_SOURCE_DIR}/docs/man/quillnest-editor.6
        DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/quillnest-levels.1 ${CMAKE_SOURCE_DIR}/docs/man/quillnest-pack.1
        DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillnest)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game of infotrons, boulders and bombs")
set(CPACK_PACKAGE_DESCRIPTION "Steer your character through a grid of circuits, collect \
infotrons, push balls and blocks, dodge falling objects, creatures and explosions, and reach \
the exit. With a levels editor that plays the level being edited at once.")
set(CPACK_PACKAGE_CONTACT "Quillnest developers <quillnest@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries come from the binaries (dpkg-shlibdeps); the game opens the font by file name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
