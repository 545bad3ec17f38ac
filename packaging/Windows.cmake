# The Windows installer: cpack -G NSIS in the build tree. It carries the program, the Qt plugins it loads
# (the windows platform, the native style), the DLLs that these import, found in their import tables, Qt's
# own texts in Russian, and the licence; it installs for every user under Program Files, with a Start menu
# entry and an uninstaller that Windows lists among its programs. Both run silently with /S.

# The plugins that the program loads by name, and the DLLs that it and they import.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION plugins/platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION plugins/styles)
install(CODE "set(OBJDUMP [[${CMAKE_OBJDUMP}]])\nset(STRIP [[${CMAKE_STRIP}]])\nset(DLL_DIRS [[${windows_dll_dirs}]])")
install(SCRIPT InstallImportedDlls.cmake)

# Qt finds its plugins and texts through qt.conf beside the program.
install(FILES qt.conf DESTINATION .)
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME mostkran-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY mostkran)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY mostkran)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "${MOSTKRAN_PRODUCT_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${MOSTKRAN_PRODUCT_NAME}")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/icons/mostkran.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/icons/mostkran.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME mostkran.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES mostkran "${MOSTKRAN_PRODUCT_NAME}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# A 64-bit installer, which a 64-bit Windows (and Wine without its 32-bit half) runs; Unicode, as the names
# are Russian and must show on any Windows, whatever its code page.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The uninstaller removes the key of the install folder but leaves the empty vendor key above it: both go.
# Written to CPack's configuration as they stand, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX \"Software\\${MOSTKRAN_AUTHORS}\\mostkran\"
DeleteRegKey /ifempty SHCTX \"Software\\${MOSTKRAN_AUTHORS}\"")

# The installer made from this tree by cpack, installed silently into a fresh Wine prefix of its own, the
# installed program driven in X, and uninstalled.
if(BUILD_TESTING)
  add_test(NAME installer_package COMMAND ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  add_test(NAME installer COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/run.py windows
                                  --installer ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.exe)
  set_tests_properties(installer_package PROPERTIES FIXTURES_SETUP installer TIMEOUT 600)
  set_tests_properties(installer PROPERTIES FIXTURES_REQUIRED installer TIMEOUT 600)
endif()
