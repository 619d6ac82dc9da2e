# Installing the game as a desktop program, and its Debian package.
#
#   cmake --install build --prefix P    P/bin/tidymoor, the pack in P/share/tidymoor,
#                                       the menu entry, icons, AppStream data, manual page
#   cpack --config build/CPackConfig.cmake -B DIR    DIR/tidymoor_<version>_<arch>.deb
#
# The executable finds its pack as ../share/tidymoor from its own folder, so
# any prefix works, moved or not.
include(GNUInstallDirs)

set(TIDYMOOR_APP_ID org.tidymoor.Tidymoor)
set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_out ${CMAKE_BINARY_DIR}/packaging)

target_compile_definitions(tidymoor_game PRIVATE TIDYMOOR_VERSION="${PROJECT_VERSION}")

install(TARGETS tidymoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TIDYMOOR_ASSET_PACK)
  install(DIRECTORY ${TIDYMOOR_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tidymoor
          PATTERN "*.tmp" EXCLUDE)
  # The hicolor icons are the pack's own, in the sizes its manifest row draws.
  file(STRINGS ${CMAKE_SOURCE_DIR}/assets/manifest.tsv _icon_row REGEX "^Tidymoor_Icon%d\\.png\t")
  list(LENGTH _icon_row _icon_rows)
  if(NOT _icon_rows EQUAL 1)
    message(FATAL_ERROR "assets/manifest.tsv needs one Tidymoor_Icon%d.png row for the desktop icons")
  endif()
  string(REPLACE "\t" ";" _icon_row "${_icon_row}")
  list(GET _icon_row 1 _icon_sizes)
  list(GET _icon_row 2 _icon_folder)
  string(REPLACE "," ";" TIDYMOOR_ICON_SIZES "${_icon_sizes}")
  foreach(size ${TIDYMOOR_ICON_SIZES})
    install(FILES ${TIDYMOOR_ASSET_DIR}/${_icon_folder}/Tidymoor_Icon${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TIDYMOOR_APP_ID}.png)
  endforeach()
endif()

install(FILES ${_pkg}/${TIDYMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_pkg}/${TIDYMOOR_APP_ID}.metainfo.xml.in ${_out}/${TIDYMOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_out}/${TIDYMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, compressed as Debian keeps them (no name or time in the gzip header).
configure_file(${_pkg}/tidymoor.6.in ${_out}/tidymoor.6 @ONLY)
find_program(TIDYMOOR_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${_out}/tidymoor.6.gz
                   COMMAND ${TIDYMOOR_GZIP} -9 -n -k -f ${_out}/tidymoor.6
                   DEPENDS ${_out}/tidymoor.6
                   COMMENT "Compressing the manual page"
                   VERBATIM)
add_custom_target(tidymoor_manual ALL DEPENDS ${_out}/tidymoor.6.gz)
install(FILES ${_out}/tidymoor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: what it depends on is worked out by dpkg-shlibdeps from
# the libraries the executable links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidymoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tidymoor developers")
set(CPACK_PACKAGE_CONTACT "Tidymoor developers <games@tidymoor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tidying game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "The child picks a place on a scrolling map and tidies it step by step: rubbish into the bin, "
    "things back on their shelves, stains rubbed away, mopping, dusting and repairs. There is also "
    "a cat corner, a colouring book and a jigsaw. A hand and arrows always show what to do next.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.tidymoor.org/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
