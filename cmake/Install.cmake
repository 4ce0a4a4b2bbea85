# Installing like a Linux game: `cmake --install <build> [--prefix P]` and the Debian packages
# (scripts/package.sh, CPack).
#
#   <bindir>/meldora                          the game (bin; the Debian package uses games)
#   share/meldora/help/                       the help manual
#   share/meldora/clubs/Tavlo4.clb, .net      the shipped club files, copied to the player's
#                                             data folder on first start
#   share/meldora/Qov*.dll                    resource libraries, when the build holds any
#   share/applications/meldora.desktop        desktop entry (Game;CardGame;)
#   share/icons/hicolor/<n>x<n>/apps/         icons drawn from the program's logo
#   share/metainfo/org.meldora.meldora.metainfo.xml
#   share/doc/meldora/copyright, changelog.gz
#   share/man/man6/meldora.6.gz
#
# The executable goes to bin by default, where `cmake --install --prefix ~/.local` puts it on
# the PATH; Debian keeps games in /usr/games, so the package is configured with
# -DMELDORA_INSTALL_BINDIR=games. The game finds share/meldora from its own folder, so an
# installed tree can be moved as a whole.
#
# The club server: when a target `meldora-server` exists, it is installed in the component
# `server` (its own package, meldora-server) with a systemd unit running it as the system user
# meldora-server in /var/lib/meldora-server.
include(GNUInstallDirs)

set(MELDORA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game executable is installed (bin; games for the Debian package)")
set(MELDORA_HOMEPAGE "https://meldora.example.org" CACHE STRING "The project's web address for the AppStream metadata")
set(MELDORA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MELDORA_DATADIR ${CMAKE_INSTALL_DATADIR}/meldora)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

# The installed data folder as seen from the executable's folder.
file(RELATIVE_PATH _data_from_bin /prefix/${MELDORA_INSTALL_BINDIR} /prefix/${MELDORA_DATADIR})
target_compile_definitions(meldora PRIVATE MELDORA_DATA_FROM_BIN="${_data_from_bin}")

set(_inst ${CMAKE_BINARY_DIR}/install-data)

# Pristine club files for the package: written afresh, never the build folder's, which a player
# may have played with.
add_custom_command(
  OUTPUT ${_inst}/clubs/Tavlo4.clb ${_inst}/clubs/Tavlo4.net
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_inst}/clubs
  COMMAND meldora-clubfiles ${_inst}/clubs
  DEPENDS meldora-clubfiles
  COMMENT "Club files to install"
  VERBATIM)

# Icons at every usual size, drawn from the logo of the title screen.
set(_icons)
foreach(size ${MELDORA_ICON_SIZES})
  list(APPEND _icons ${_inst}/icons/${size}x${size}/apps/meldora.png)
endforeach()
add_custom_command(
  OUTPUT ${_icons}
  COMMAND ${MELDORA_GEN_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/icons.py ${_inst}/icons ${MELDORA_ICON_SIZES}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icons.py ${PROJECT_SOURCE_DIR}/resources/pylib/logo.py
          ${PROJECT_SOURCE_DIR}/resources/pylib/gfx.py
  COMMENT "Drawing the desktop icons"
  VERBATIM)
# The manual page and the changelog, compressed as Debian keeps them (no name, no time stamp).
foreach(doc meldora.6 changelog)
  add_custom_command(
    OUTPUT ${_inst}/${doc}.gz
    COMMAND sh -c "gzip -9n < '${PROJECT_SOURCE_DIR}/packaging/${doc}' > '${_inst}/${doc}.gz'"
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
    VERBATIM)
endforeach()
add_custom_target(meldora_install_data ALL DEPENDS ${_inst}/clubs/Tavlo4.clb ${_icons} ${_inst}/meldora.6.gz ${_inst}/changelog.gz)

configure_file(${PROJECT_SOURCE_DIR}/packaging/org.meldora.meldora.metainfo.xml.in
               ${_inst}/org.meldora.meldora.metainfo.xml @ONLY)

install(TARGETS meldora RUNTIME DESTINATION ${MELDORA_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/ DESTINATION ${MELDORA_DATADIR}/help COMPONENT game)
install(FILES ${_inst}/clubs/Tavlo4.clb ${_inst}/clubs/Tavlo4.net DESTINATION ${MELDORA_DATADIR}/clubs COMPONENT game)
# Resource libraries are separate files; whichever the build folder holds go along.
install(CODE "
  file(GLOB _libs \"${CMAKE_BINARY_DIR}/bin/Qov*.dll\" \"${CMAKE_BINARY_DIR}/bin/QovRadio.rad\")
  if(_libs)
    file(INSTALL \${_libs} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${MELDORA_DATADIR}\")
  endif()" COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/meldora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
foreach(size ${MELDORA_ICON_SIZES})
  install(FILES ${_inst}/icons/${size}x${size}/apps/meldora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${_inst}/org.meldora.meldora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_inst}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/meldora COMPONENT game)
install(FILES ${_inst}/meldora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The server's rules and CPack are set up at the end of the top-level folder, so that a
# `meldora-server` target added anywhere in the tree is seen.
function(meldora_packages)
  set(_inst ${CMAKE_BINARY_DIR}/install-data)
  set(CPACK_COMPONENTS_ALL game)
  if(TARGET meldora-server)
    install(TARGETS meldora-server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server)
    set(MELDORA_SERVER_EXEC ${CMAKE_INSTALL_FULL_SBINDIR}/meldora-server)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/meldora-server.service ${_inst}/meldora-server.service @ONLY)
    install(FILES ${_inst}/meldora-server.service DESTINATION lib/systemd/system COMPONENT server)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_inst}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/meldora-server COMPONENT server)
    list(APPEND CPACK_COMPONENTS_ALL server)
  endif()

  # Debian packages: meldora_<version>_amd64.deb (and meldora-server_<version>_amd64.deb).
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME meldora)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "Meldora developers <meldora@example.org>")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MELDORA_HOMEPAGE})
  set(CPACK_DEBIAN_GAME_PACKAGE_NAME meldora)
  set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
  # The first line is the synopsis; CPack indents the rest.
  set(CPACK_DEBIAN_GAME_DESCRIPTION "four-seat rummy card game
Meldora is a rummy card game for four seats with one pack of 52 cards:
against three computer players, with two to four people over the local
network, or at online tournament tables. A local club keeps ratings, a
top ten and the history of finished games.")
  # Fonts the game asks fontconfig for; the game falls back to any face, so they are recommended.
  set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-liberation, fonts-comic-neue, fonts-dejavu-core, fluid-soundfont-gm, xdg-utils")
  set(CPACK_DEBIAN_SERVER_PACKAGE_NAME meldora-server)
  set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
  set(CPACK_DEBIAN_SERVER_DESCRIPTION "club server for the Meldora card game
The server behind the Meldora players' club, run by systemd as the system
user meldora-server with its data in /var/lib/meldora-server.")
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
      ${PROJECT_SOURCE_DIR}/packaging/server/postinst ${PROJECT_SOURCE_DIR}/packaging/server/prerm
      ${PROJECT_SOURCE_DIR}/packaging/server/postrm)
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  include(CPack)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL meldora_packages)
