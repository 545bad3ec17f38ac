# The Windows installer: cpack -G NSIS in the build tree, from our own script (NSIS.template.in). It carries
# the program, the Qt plugins it loads (the windows platform, the native style), the DLLs that these import,
# found in their import tables, Qt's own texts in Russian, and the licence; it installs for every user under
# Program Files, with the program in the Start menu and an uninstaller that Windows lists among its
# programs. Both run silently with /S.

# The plugins that the program loads by name, and the DLLs that it and they import.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION plugins/platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION plugins/styles)
install(CODE "set(OBJDUMP [[${CMAKE_OBJDUMP}]])\nset(STRIP [[${CMAKE_STRIP}]])\nset(DLL_DIRS [[${windows_dll_dirs}]])")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallImportedDlls.cmake)

# Qt finds its plugins and texts through qt.conf beside the program.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)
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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_MOSTKRAN_RUNNING_MUTEX "${MOSTKRAN_RUNNING_MUTEX}")
# The home page in Windows' list of programs, where a packager has set one.
if(NOT MOSTKRAN_HOMEPAGE MATCHES "\\.example/")
  set(CPACK_MOSTKRAN_HOMEPAGE_ENTRY "WriteRegStr SHCTX \"\${UNINSTALL_KEY}\" \"URLInfoAbout\" \"${MOSTKRAN_HOMEPAGE}\"")
endif()
# Written to CPack's configuration as they stand, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)

# The installer made from this tree by cpack, installed silently into a fresh Wine prefix of its own, the
# installed program driven in X, an installer of a newer version put over it, and uninstalled.
if(BUILD_TESTING)
  math(EXPR newer_patch "${PROJECT_VERSION_PATCH} + 1")
  set(newer_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${newer_patch})
  set(newer_installer mostkran-${newer_version}-win64)
  add_test(NAME installer_package COMMAND ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  add_test(NAME installer_package_newer
           COMMAND ${CMAKE_CPACK_COMMAND} -D CPACK_PACKAGE_VERSION=${newer_version}
                   -D CPACK_PACKAGE_FILE_NAME=${newer_installer} -B ${PROJECT_BINARY_DIR}/newer
           WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  add_test(NAME installer COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/run.py windows
                                  --installer ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.exe
                                  --newer-installer ${PROJECT_BINARY_DIR}/newer/${newer_installer}.exe)
  set_tests_properties(installer_package installer_package_newer PROPERTIES
    FIXTURES_SETUP installer TIMEOUT 600 RESOURCE_LOCK cpack)
  set_tests_properties(installer PROPERTIES FIXTURES_REQUIRED installer TIMEOUT 900)
endif()
