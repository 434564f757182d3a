# The Debian package (cpack -G DEB): the fields, the maintainer, and the documents Debian asks of
# every package (the machine-readable copyright, a compressed changelog, the lintian overrides).

# Who maintains the package is whoever builds it, named the way Debian's tools name them:
# $DEBFULLNAME <$DEBEMAIL>, else the git identity of the source tree, else the newest commit's
# author. A made-up address would be worse than none: without one the package is refused (the rest
# of the build is not).
function(quillnest_builder_identity out)
  set(name "$ENV{DEBFULLNAME}")
  set(address "$ENV{DEBEMAIL}")
  if(address MATCHES "^(.*[^ ]) *<(.+)>$")
    set(name "${CMAKE_MATCH_1}")
    set(address "${CMAKE_MATCH_2}")
  endif()
  find_program(GIT_EXECUTABLE git)
  foreach(field name address)
    if("${${field}}" STREQUAL "" AND GIT_EXECUTABLE)
      set(key user.name)
      if(field STREQUAL "address")
        set(key user.email)
      endif()
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} config ${key}
                      OUTPUT_VARIABLE ${field} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endforeach()
  # A machine with no identity of its own (a fresh build host) still knows who last committed.
  if((name STREQUAL "" OR address STREQUAL "") AND GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%an
                    OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%ae
                    OUTPUT_VARIABLE address OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(name AND address)
    set(${out} "${name} <${address}>" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The host must be a domain name (lintian's bogus-mail-host refuses localhost and the like).
set(maintainer_form "^[^<>@]*[^<>@ ] <[^<>@ ]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+>$")
quillnest_builder_identity(builder)
if(NOT builder MATCHES "${maintainer_form}")
  set(builder "") # an identity such as root@localhost is no maintainer either
endif()
set(QUILLNEST_PACKAGE_MAINTAINER "${builder}" CACHE STRING
    "Maintainer of the Debian package, \"Name <user@host.domain>\"; by default $DEBFULLNAME <$DEBEMAIL>, else the git identity")
if(QUILLNEST_PACKAGE_MAINTAINER STREQUAL "")
  message(WARNING "No maintainer for the Debian package: set DEBFULLNAME and DEBEMAIL, or "
                  "-DQUILLNEST_PACKAGE_MAINTAINER=\"Name <address>\", to build it")
elseif(NOT QUILLNEST_PACKAGE_MAINTAINER MATCHES "${maintainer_form}")
  message(FATAL_ERROR "QUILLNEST_PACKAGE_MAINTAINER \"${QUILLNEST_PACKAGE_MAINTAINER}\" is not "
                      "of the form \"Name <user@host.domain>\"")
endif()

# The changelog of a native package; its newest entry must be this version's.
set(debian_dir ${CMAKE_SOURCE_DIR}/packaging/debian)
file(STRINGS ${debian_dir}/changelog.in newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^quillnest \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog.in: the newest entry is not version "
                      "${PROJECT_VERSION}: \"${newest}\"")
endif()
set(doc_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${debian_dir}/changelog.in ${doc_out}/changelog @ONLY)
add_custom_command(OUTPUT ${doc_out}/changelog.gz
  COMMAND gzip -9nkf ${doc_out}/changelog
  DEPENDS ${doc_out}/changelog VERBATIM)
add_custom_target(quillnest-changelog ALL DEPENDS ${doc_out}/changelog.gz)
install(FILES ${debian_dir}/copyright ${doc_out}/changelog.gz DESTINATION share/doc/quillnest)
install(FILES ${debian_dir}/lintian-overrides DESTINATION share/lintian/overrides RENAME quillnest)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillnest)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game of infotrons, boulders and bombs")
# Debian shows the extended description as written: lines of at most 80 characters. CPack puts
# the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer your character through a grid of circuits, collect infotrons, push
balls and blocks, dodge falling objects, creatures and explosions, and reach
the exit. With a levels editor that plays the level being edited at once.")
set(CPACK_PACKAGE_CONTACT "${QUILLNEST_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries come from the binaries (dpkg-shlibdeps); the game opens the font by file name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
