# The Windows installer and the Windows Installer package: cpack in the build tree makes the installer with
# NSIS from our own script (NSIS.template.in), then the package of the same staged tree with wixl
# (MakeMsi.cmake). They carry the program, the Qt plugins it loads (the windows platform, the native style),
# the DLLs that these import, found in their import tables, Qt's own texts in Russian, and the licence; they
# install for every user under Program Files, with the program in the Start menu, and Windows lists them
# among its programs. With a certificate given (sign), the program, its DLLs, the uninstaller, the installer
# and the package are signed.

set(CPACK_PACKAGE_NAME mostkran)
set(CPACK_PACKAGE_VENDOR "${MOSTKRAN_AUTHORS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "training console of a 10 t overhead travelling crane")
set(CPACK_STRIP_FILES ON)

# The plugins that the program loads by name, and the DLLs that it and they import.
# By file: with Qt 6.8 the plugins' imported targets are not there yet when this runs.
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
install(FILES ${qt_plugins}/platforms/qwindows.dll DESTINATION plugins/platforms)
# The native style: windowsvista up to Qt 6.6, modernwindows from 6.7.
file(GLOB native_style ${qt_plugins}/styles/q*windows*style.dll)
install(FILES ${native_style} DESTINATION plugins/styles)
# The time that strip writes into each PE file: the last commit's, or SOURCE_DATE_EPOCH where set, so that
# two builds of one commit give the same files.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct OUTPUT_VARIABLE source_date_epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT source_date_epoch)
    set(source_date_epoch 0)
  endif()
endif()
# Kept where a test that builds the program again finds it.
set(MOSTKRAN_SOURCE_DATE_EPOCH ${source_date_epoch} CACHE INTERNAL "the time that strip writes into each PE file")
install(CODE "set(OBJDUMP [[${CMAKE_OBJDUMP}]])\nset(STRIP [[${CMAKE_STRIP}]])\nset(DLL_DIRS [[${windows_dll_dirs}]])
set(ENV{SOURCE_DATE_EPOCH} ${source_date_epoch})")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallImportedDlls.cmake)

# Qt finds its plugins and texts through qt.conf beside the program.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME mostkran-${MOSTKRAN_VERSION}-win64)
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
set(CPACK_MOSTKRAN_SIGN ${CMAKE_CURRENT_LIST_DIR}/sign)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SignTree.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/MakeMsi.cmake)
# The package's identity across versions: a newer package with the same code replaces the older one. The
# installer finds the package's installation by it.
set(CPACK_MOSTKRAN_UPGRADE_CODE 233adea5-8826-4418-b546-84a3724ecd1c)
string(TOUPPER "{${CPACK_MOSTKRAN_UPGRADE_CODE}}" CPACK_MOSTKRAN_UPGRADE_GUID)
set(CPACK_MOSTKRAN_SOURCE_DATE_EPOCH ${source_date_epoch})
set(CPACK_MOSTKRAN_STRIP ${CMAKE_STRIP})
set(CPACK_MOSTKRAN_COPYRIGHT "© ${MOSTKRAN_COPYRIGHT_YEAR} ${MOSTKRAN_AUTHORS}")
# Both packages' refusals, in the same words.
set(CPACK_MOSTKRAN_NEWER_INSTALLED "Установлена более новая версия программы «${MOSTKRAN_PRODUCT_NAME}». Ничего не изменено.")
set(CPACK_MOSTKRAN_OTHER_PACKAGE_INSTALLED
    "Программа «${MOSTKRAN_PRODUCT_NAME}» установлена установщиком (.exe). Удалите её из списка программ Windows или установите новую версию тем же установщиком. Ничего не изменено.")

# The package's first action: it waits for the program to be closed, or ends the installation.
add_library(running_check MODULE ${CMAKE_CURRENT_LIST_DIR}/RunningCheck.cpp)
target_compile_definitions(running_check PRIVATE RUNNING_MUTEX="${MOSTKRAN_RUNNING_MUTEX}"
                                                 PRODUCT_NAME=L"${MOSTKRAN_PRODUCT_NAME}"
                                                 PROGRAM_FILE=L"$<TARGET_FILE_NAME:mostkran>")
target_link_libraries(running_check PRIVATE msi)
target_link_options(running_check PRIVATE -static)
set_target_properties(running_check PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
add_version_resource(running_check "Проверка: запущена ли программа «${MOSTKRAN_PRODUCT_NAME}»" VFT_DLL)
set(CPACK_MOSTKRAN_RUNNING_CHECK ${PROJECT_BINARY_DIR}/packaging/running_check.dll)
# Run under Wine as the package is made: the package's Russian texts.
add_executable(msi_texts ${CMAKE_CURRENT_LIST_DIR}/MsiTexts.cpp)
target_compile_definitions(msi_texts PRIVATE UNICODE _UNICODE)
target_link_libraries(msi_texts PRIVATE msi)
target_link_options(msi_texts PRIVATE -municode -static)
set_target_properties(msi_texts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
set(CPACK_MOSTKRAN_MSI_TEXTS ${PROJECT_BINARY_DIR}/packaging/msi_texts.exe)
# The home page in Windows' list of programs, where a packager has set one.
if(NOT MOSTKRAN_HOMEPAGE MATCHES "\\.example/")
  set(CPACK_MOSTKRAN_HOMEPAGE_ENTRY "WriteRegStr SHCTX \"\${UNINSTALL_KEY}\" \"URLInfoAbout\" \"${MOSTKRAN_HOMEPAGE}\"")
  set(CPACK_MOSTKRAN_MSI_HOMEPAGE "<Property Id=\"ARPURLINFOABOUT\" Value=\"${MOSTKRAN_HOMEPAGE}\"/>")
endif()
# Written to CPack's configuration as they stand, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)

# The installer made from this tree by cpack, installed silently into a fresh Wine prefix of its own, the
# installed program driven in X, an installer of a newer version put over it, and uninstalled; the same
# for the Windows Installer packages.
if(BUILD_TESTING)
  math(EXPR newer_patch "${PROJECT_VERSION_PATCH} + 1")
  set(newer_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${newer_patch})
  set(newer_installer mostkran-${newer_version}-win64)
  # And one of the next minor version, for an upgrade over an upgrade.
  math(EXPR newest_minor "${PROJECT_VERSION_MINOR} + 1")
  set(newest_version ${PROJECT_VERSION_MAJOR}.${newest_minor}.0)
  set(newest_installer mostkran-${newest_version}-win64)
  add_test(NAME installer_package COMMAND ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  foreach(later newer newest)
    add_test(NAME installer_package_${later}
             COMMAND ${CMAKE_CPACK_COMMAND} -D CPACK_PACKAGE_VERSION=${${later}_version}
                     -D CPACK_PACKAGE_FILE_NAME=${${later}_installer} -B ${PROJECT_BINARY_DIR}/${later}
             WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  endforeach()
  add_test(NAME installer COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/run.py windows
                                  --installer ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.exe
                                  --newer-installer ${PROJECT_BINARY_DIR}/newer/${newer_installer}.exe
                                  --package ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.msi
                                  --newer-package ${PROJECT_BINARY_DIR}/newer/${newer_installer}.msi
                                  --newest-package ${PROJECT_BINARY_DIR}/newest/${newest_installer}.msi)
  set_tests_properties(installer_package installer_package_newer installer_package_newest PROPERTIES
    FIXTURES_SETUP installer TIMEOUT 600 RESOURCE_LOCK cpack LABELS release)
  set_tests_properties(installer PROPERTIES FIXTURES_REQUIRED installer TIMEOUT 900 LABELS release)
  # Signed with a throw-away certificate, every signature checked.
  add_test(NAME signed_packages COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/run.py signing
                                        --build-dir ${PROJECT_BINARY_DIR})
  set_tests_properties(signed_packages PROPERTIES TIMEOUT 600 RESOURCE_LOCK cpack LABELS release)
  # Made again from the same tree, byte for byte.
  add_test(NAME reproducible_packages COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/run.py reproducible
                                             --build-dir ${PROJECT_BINARY_DIR})
  set_tests_properties(reproducible_packages PROPERTIES FIXTURES_REQUIRED installer TIMEOUT 1800 RESOURCE_LOCK cpack
                                                        LABELS release)
endif()
