# What `cmake --install` puts where, and the Debian package made of it (`make package`).
# The executable finds its data in ../share/hookstone, so the installed tree can live anywhere.
include(GNUInstallDirs)

set(HOOKSTONE_RELEASE_DATE "2026-12-25")
set(HOOKSTONE_SHARE "${CMAKE_INSTALL_DATADIR}")

install(TARGETS hookstone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${HOOKSTONE_DATA_DIR}/ DESTINATION ${HOOKSTONE_SHARE}/hookstone)
# The synthesized sounds, beside the pictures under resources/.
install(DIRECTORY ${HOOKSTONE_GENERATED_DIR}/resources/ DESTINATION ${HOOKSTONE_SHARE}/hookstone/resources)

configure_file(${CMAKE_CURRENT_LIST_DIR}/hookstone.desktop.in ${CMAKE_BINARY_DIR}/${HOOKSTONE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/hookstone.metainfo.xml.in ${CMAKE_BINARY_DIR}/${HOOKSTONE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${HOOKSTONE_APP_ID}.desktop DESTINATION ${HOOKSTONE_SHARE}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${HOOKSTONE_APP_ID}.metainfo.xml DESTINATION ${HOOKSTONE_SHARE}/metainfo)

install(FILES ${HOOKSTONE_DATA_DIR}/resources/icon/hookstone.svg
  DESTINATION ${HOOKSTONE_SHARE}/icons/hicolor/scalable/apps RENAME ${HOOKSTONE_APP_ID}.svg)
foreach(size 64 128 256)
  install(FILES ${HOOKSTONE_ICONS_DIR}/${size}x${size}.png
    DESTINATION ${HOOKSTONE_SHARE}/icons/hicolor/${size}x${size}/apps RENAME ${HOOKSTONE_APP_ID}.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hookstone)
set(CPACK_PACKAGE_VENDOR "The Hookstone developers")
set(CPACK_PACKAGE_CONTACT "The Hookstone developers <hookstone@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2-D arcade mining game with a swinging grappling hook")
set(CPACK_PACKAGE_DESCRIPTION "A miner on a cart swings a grappling hook and reels up gold, stones,\n gems and creatures against a money target and a 60 second clock, and spends\n the money on power-ups in a shop between levels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/hookstone/hookstone")
# The libraries are worked out from the executable; the font is read by file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Opened only when analytics sends, so not among the libraries read from the executable.
if(HOOKSTONE_ANALYTICS)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4")
endif()
include(CPack)
