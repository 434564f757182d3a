# Installing like a Linux program: the game and its editor in games/, the command-line tools in
# bin/, the shipped data files in share/quillnest/ (the programs find it from their own folder, so
# any prefix works), menu entries, icons, metainfo and compressed manual pages; and the Debian
# package built from the same rules (cmake/debian.cmake). The build's output folder stays a
# portable copy of its own.

# games/ and bin/ both sit beside share/: the programs look for ../share/quillnest from their folder.
# The editor starts the game from its own folder, so the two stay together.
set(QUILLNEST_GAMES_DIR games)
set(QUILLNEST_TOOLS_DIR bin)

# Manual pages go in compressed the way Debian wants them: gzip -9, without name or time stamp.
set(man_out ${CMAKE_BINARY_DIR}/man)
set(man_pages)
function(quillnest_man_page page)
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page})
  add_custom_command(OUTPUT ${man_out}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${man_out}/${page}
    COMMAND gzip -9nf ${man_out}/${page}
    DEPENDS ${source} VERBATIM)
  set(man_pages ${man_pages} ${man_out}/${page}.gz PARENT_SCOPE)
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${man_out}/${page}.gz DESTINATION share/man/man${section})
endfunction()

# Each program with its manual page, where it is built.
foreach(entry quillnest:GAMES:6 quillnest-editor:GAMES:6
              quillnest-levels:TOOLS:1 quillnest-pack:TOOLS:1 quillnest-sim:TOOLS:1
              quillnest-solve:TOOLS:1)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 program)
  list(GET entry 1 kind)
  list(GET entry 2 section)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${QUILLNEST_${kind}_DIR})
    quillnest_man_page(${program}.${section})
  endif()
endforeach()
add_custom_target(quillnest-man-pages ALL DEPENDS ${man_pages})

if(QUILLNEST_ASSETS)
  # Named one by one: the output folder also holds the files written by playing.
  set(shipped_data
    quillnest.dxg meniu.dxg Editor.dxg computer.dxg forest.dxg underground.dxg kitchen.dxg
    sounds.dxg menu.ogg circuits.ogg forest.ogg caves.ogg kitchen.ogg finale.ogg
    Quillnest.lev Editor.hlp)
  list(TRANSFORM shipped_data PREPEND ${QUILLNEST_OUT}/)
  install(FILES ${shipped_data} ${QUILLNEST_SHIPPED_CONFIG} DESTINATION share/quillnest)
  install(DIRECTORY ${QUILLNEST_ICON_DIR}/hicolor DESTINATION share/icons)
endif()

# The menu entries name their program by its full installed path, known only when installing: the
# games folder is not on every desktop session's PATH.
set(desktop_dir ${CMAKE_SOURCE_DIR}/assets/desktop)
install(CODE "set(quillnest_desktop_dir \"${desktop_dir}\")
              set(quillnest_games_dir \"${QUILLNEST_GAMES_DIR}\")")
install(CODE [[
  set(program_dir "${CMAKE_INSTALL_PREFIX}/${quillnest_games_dir}/")
  if(program_dir MATCHES "[^A-Za-z0-9_./+-]")
    # A desktop entry quotes such a path and escapes \ " ` $ inside the quotes, then every \ again.
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" program_dir "${program_dir}")
    string(REPLACE "\\" "\\\\" program_dir "${program_dir}")
    set(quote "\"")
  endif()
  foreach(entry org.quillnest.Quillnest.desktop org.quillnest.Quillnest.Editor.desktop)
    set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${entry}")
    message(STATUS "Installing: ${target}")
    file(READ "${quillnest_desktop_dir}/${entry}" text)
    string(REGEX MATCH "\nExec=[^ \n]+" exec "${text}")
    if(NOT exec)
      message(FATAL_ERROR "${entry} has no Exec line")
    endif()
    string(REPLACE "\nExec=" "" program "${exec}")
    string(REPLACE "${exec}" "\nExec=${quote}${program_dir}${program}${quote}" text "${text}")
    file(WRITE "${target}" "${text}")
  endforeach()
]])
# The ".lev" levels files as a type of their own, so a file manager opens them in the editor.
install(FILES ${desktop_dir}/quillnest-levels.xml DESTINATION share/mime/packages)
install(FILES ${desktop_dir}/org.quillnest.Quillnest.metainfo.xml
              ${desktop_dir}/org.quillnest.Quillnest.Editor.metainfo.xml
        DESTINATION share/metainfo)

include(cmake/debian.cmake)
