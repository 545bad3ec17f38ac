# Run by cpack after the NSIS installer is made: the Windows Installer package of the same staged tree, made
# with wixl beside the installer; then the installer and the package signed where a certificate is given.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(work ${CPACK_TOPLEVEL_DIRECTORY}/msi)
file(MAKE_DIRECTORY ${work})
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(TRANSFORM staged PREPEND "${stage}/")
list(JOIN staged "\n" listing)
file(WRITE ${work}/files.txt "${listing}\n")
execute_process(COMMAND wixl-heat -p ${stage}/ --directory-ref INSTALLDIR --component-group Files
                        --var var.SourceDir --win64
                INPUT_FILE ${work}/files.txt OUTPUT_FILE ${work}/files.wxs COMMAND_ERROR_IS_FATAL ANY)
# Every folder of the tree in a component of its own that creates it, and so removes it with the package:
# Wine's Windows Installer leaves a folder that holds no file of its own.
file(READ ${work}/files.wxs harvested)
string(REGEX MATCHALL "<Directory Id=\"dir[0-9A-F]+\" Name=\"[^\".][^\"]*\">" folders "${harvested}")
foreach(folder IN LISTS folders)
  string(REGEX REPLACE ".*Id=\"(dir[0-9A-F]+)\".*" "\\1" id "${folder}")
  # A component that holds no file takes no generated GUID: one from the folder's, the same every time.
  string(UUID guid NAMESPACE ${CPACK_MOSTKRAN_UPGRADE_CODE} NAME ${id} TYPE SHA1)
  string(REPLACE "${folder}" "${folder}<Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"yes\"><CreateFolder/></Component>"
         harvested "${harvested}")
  string(REPLACE "<ComponentGroup Id=\"Files\">" "<ComponentGroup Id=\"Files\"><ComponentRef Id=\"${id}\"/>"
         harvested "${harvested}")
endforeach()
file(WRITE ${work}/files.wxs "${harvested}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/mostkran.wxs.in ${work}/mostkran.wxs @ONLY)
# wixl takes the files it packs by paths relative to its folder.
file(COPY_FILE ${CPACK_NSIS_MUI_ICON} ${work}/program.ico)
file(COPY_FILE ${CPACK_MOSTKRAN_RUNNING_CHECK} ${work}/running_check.dll)
file(RELATIVE_PATH source_dir ${work} ${stage})
set(msi ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
execute_process(COMMAND wixl --arch x64 -D SourceDir=${source_dir} -D Win64=yes -o ${msi} mostkran.wxs files.wxs
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
# The Russian texts, put in by the Windows Installer's own API under Wine, in a prefix of the packaging's own.
# Without TMPDIR, which Wine 10 aborts on.
set(wine ${CMAKE_COMMAND} -E env --unset=TMPDIR WINEPREFIX=${work}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
execute_process(COMMAND ${wine} winepath -w ${msi} OUTPUT_VARIABLE windows_msi OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# The install folder is known from CostFinalize on (1000): wixl would set it after the product is registered.
# The older product is removed right after InstallInitialize (1500), before anything of the newer one is
# installed: wixl schedules it after InstallFinalize, where Windows' Installer keeps the older entry beside
# the newer one when the upgrade is itself upgraded.
set(product "${CPACK_NSIS_DISPLAY_NAME}")
execute_process(COMMAND ${wine} wine ${CPACK_MOSTKRAN_MSI_TEXTS} ${windows_msi} 1251
                        "UPDATE `Property` SET `Value` = ? WHERE `Property` = 'ProductName'" ${product}
                        "UPDATE `Shortcut` SET `Name` = ? WHERE `Shortcut` = 'Program'" ${product}
                        "UPDATE `LaunchCondition` SET `Description` = ? WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'"
                        "Установлена более новая версия программы «${product}»."
                        "UPDATE `InstallExecuteSequence` SET `Sequence` = 1001 WHERE `Action` = 'SetInstallLocation'"
                        "UPDATE `InstallExecuteSequence` SET `Sequence` = 1501 WHERE `Action` = 'RemoveExistingProducts'"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${wine} wineserver -w)
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sign ${CPACK_PACKAGE_FILES} ${msi} COMMAND_ERROR_IS_FATAL ANY)
