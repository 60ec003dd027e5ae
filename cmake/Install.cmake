# Installing as a desktop application, and packaging that as a .deb.
include(GNUInstallDirs)

set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_source ${PROJECT_SOURCE_DIR}/res/vemtaro.svg)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)

# The theme's bitmap sizes, rendered from the one drawing.
add_executable(render_icon tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_pngs ${icon_dir}/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:render_icon> ${icon_source} ${icon_dir} ${icon_sizes}
  DEPENDS render_icon ${icon_source}
  COMMENT "Rendering the icon at ${icon_sizes} pixels"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_pngs})

configure_file(res/vemtaro.desktop.in ${PROJECT_BINARY_DIR}/${VEMTARO_APP_ID}.desktop @ONLY)
# The portal address as XML text: an & or < in it would break the metainfo.
string(REPLACE "&" "&amp;" VEMTARO_PORTAL_URL_XML "${VEMTARO_PORTAL_URL}")
string(REPLACE "<" "&lt;" VEMTARO_PORTAL_URL_XML "${VEMTARO_PORTAL_URL_XML}")
string(REPLACE ">" "&gt;" VEMTARO_PORTAL_URL_XML "${VEMTARO_PORTAL_URL_XML}")
configure_file(res/vemtaro.metainfo.xml.in ${PROJECT_BINARY_DIR}/${VEMTARO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS ${VEMTARO_EXECUTABLE} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/${VEMTARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${VEMTARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_source}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VEMTARO_APP_ID}.svg)
foreach(size IN LISTS icon_sizes)
  install(FILES ${icon_dir}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VEMTARO_APP_ID}.png)
endforeach()

# The package's maintainer, who also signs its changelog.
set(VEMTARO_MAINTAINER "${VEMTARO_MAKER} <vemtaro@example.org>")
include(${CMAKE_CURRENT_LIST_DIR}/Documents.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemtaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VEMTARO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Index of a lottery combination")
# Lines of the extended description stay within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Set the number of balls in a lottery, from 1 to 99, and type a combination
of 2 to 7 numbers: the window shows the combination's index, its position
counted from 1 among all combinations of that size in lexicographic order.
The window and its texts are in Russian.
.
The command vemtaro-index gives the same indexes, and the combinations at
given indexes, on the command line.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library dependencies come from dpkg-shlibdeps against the system's Qt; these
# are what the program loads at run time without linking to it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-translations-l10n: the Russian texts of Qt's own menus and buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
