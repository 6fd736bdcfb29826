# Where `cmake --install` puts the game, and the packages made of that: on Linux the usual tree
# (bin/, share/velmora-keno/, the .desktop entry, hicolor icons, AppStream metainfo, the
# package's documents) and a .deb of it through CPack; on Windows the game's folder
# (velmora-keno.exe with assets/ and the licences beside it).
include(GNUInstallDirs)

if(WIN32)
  set(VK_INSTALL_BIN .)
  set(VK_INSTALL_ASSETS assets)
else()
  set(VK_INSTALL_BIN ${CMAKE_INSTALL_BINDIR})
  set(VK_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/velmora-keno)
endif()
# The game finds its assets from its own folder, so an installed tree can move.
file(RELATIVE_PATH VK_ASSETS_FROM_BIN /${VK_INSTALL_BIN} /${VK_INSTALL_ASSETS})
target_compile_definitions(vk_sdl PRIVATE VK_INSTALLED_ASSETS="${VK_ASSETS_FROM_BIN}/")

install(TARGETS velmora-keno RUNTIME DESTINATION ${VK_INSTALL_BIN})
# Whatever the build made of the assets, not a list of them; the build's stamps stay behind.
install(DIRECTORY ${VK_ASSETS}/ DESTINATION ${VK_INSTALL_ASSETS} PATTERN .stamp EXCLUDE)

if(WIN32)
  # The notices of everything inside the executable and the folder: the game's own, the fonts',
  # the SoundFont's, the libraries' (copied from their source packages by windows/libs.sh) and
  # MinGW-w64's runtime (its threads library is linked in).
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME velmora-keno.txt)
  install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION licenses
          RENAME fonts-dejavu.txt)
  install(FILES /usr/share/doc/fonts-bebas-neue/copyright DESTINATION licenses
          RENAME fonts-bebas-neue.txt)
  # The music is played by the Fluid R3 SoundFont's instruments (fluid-soundfont-gm, MIT).
  install(FILES /usr/share/doc/fluid-soundfont-gm/copyright DESTINATION licenses
          RENAME fluid-soundfont.txt)
  install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licenses
          RENAME mingw-w64-runtime.txt)
  install(DIRECTORY ${VK_WINDOWS_LIBS}/share/licenses/ DESTINATION licenses)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)
set(VK_APP_ID com.velmoragames.VelmoraKeno)
foreach(size ${VK_ICON_SIZES})
  install(FILES ${VK_ICON_DIR}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME velmora-keno.png)
endforeach()
install(FILES ${VK_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME velmora-keno.svg)
install(FILES ${CMAKE_SOURCE_DIR}/linux/velmora-keno.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${VK_APP_ID}.desktop)
install(FILES ${CMAKE_SOURCE_DIR}/linux/velmora-keno.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${VK_APP_ID}.metainfo.xml)

# The manual page and the package's documents as Debian keeps them: compressed, but the copyright.
set(VK_DOC_STAGE ${CMAKE_BINARY_DIR}/doc-stage)
find_program(VK_GZIP gzip REQUIRED)
foreach(doc velmora-keno.6 changelog)
  add_custom_command(
    OUTPUT ${VK_DOC_STAGE}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VK_DOC_STAGE}
    COMMAND ${VK_GZIP} -9nc ${CMAKE_SOURCE_DIR}/linux/${doc} > ${VK_DOC_STAGE}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/linux/${doc}
    COMMENT "Compressing ${doc}")
endforeach()
add_custom_target(vk_docs ALL DEPENDS ${VK_DOC_STAGE}/velmora-keno.6.gz ${VK_DOC_STAGE}/changelog.gz)
install(FILES ${VK_DOC_STAGE}/velmora-keno.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/linux/copyright ${VK_DOC_STAGE}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora-keno)

# The .deb: dpkg-shlibdeps names the Debian packages of the libraries the game links. Debian keeps
# games in /usr/games: scripts/package configures the package's build with CMAKE_INSTALL_BINDIR
# set to games (the assets stay in share/velmora-keno, found the same way).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-keno)
set(CPACK_PACKAGE_VENDOR "Velmora Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "play-money keno video game")
# One string, quoted piece by piece: a list joined again would lose the semicolon of the text.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmora Keno is a single-player keno video game played with play money.\n"
    "Mark up to ten numbers, place a bet and watch twenty balls drawn; a winning\n"
    "game that ends on a hit starts a bonus round of twelve doubled games. Two\n"
    "themes, Classic and Horror, each with its own art and music, and lifetime\n"
    "statistics of every game played.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.velmoragames.com")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora Games <keno@velmoragames.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_THREADS 0)
include(CPack)
