# Packages for Windows users (make windows-package): a zip with the portable
# .exe, and an installer for one user (cmake/windows-installer/NSIS.template.in).
install(TARGETS ${VEMTARO_EXECUTABLE} RUNTIME DESTINATION . COMPONENT program)
# Packaging builds only what it packages (make windows-package builds the
# program first), not the tests as well.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME ${VEMTARO_EXECUTABLE})
set(CPACK_PACKAGE_VENDOR "Example")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "The index of a lottery combination")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${VEMTARO_EXECUTABLE})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${VEMTARO_EXECUTABLE})
set(VEMTARO_WINDOWS_PACKAGE_NAME ${VEMTARO_EXECUTABLE}-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_FILE_NAME ${VEMTARO_WINDOWS_PACKAGE_NAME})
# Only the window program: the command line's install rules are for Linux.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
set(CPACK_GENERATOR ZIP NSIS)

# The installer: 64-bit and Unicode (Debian's makensis makes 32-bit ones by
# default, which a 64-bit only system cannot run), the shortcut beside the .exe.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows-installer)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME ${VEMTARO_EXECUTABLE})
set(CPACK_NSIS_DISPLAY_NAME ${VEMTARO_EXECUTABLE})
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_PACKAGE_EXECUTABLES ${VEMTARO_EXECUTABLE} ${VEMTARO_EXECUTABLE})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${VEMTARO_EXECUTABLE}.exe)
set(CPACK_NSIS_MUI_ICON ${VEMTARO_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${VEMTARO_ICON_FILE})

include(CPack)
