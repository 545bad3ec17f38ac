# Run by cpack after the NSIS installer is made: the Windows Installer package of the same staged tree, made
# with wixl beside the installer; then the installer and the package signed where a certificate is given.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(work ${CPACK_TOPLEVEL_DIRECTORY}/msi)
file(MAKE_DIRECTORY ${work})
# By paths relative to the staged tree, which wixl-heat writes into the package: where the build is is no
# part of it.
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(JOIN staged "\n" listing)
file(WRITE ${work}/files.txt "${listing}\n")
list(TRANSFORM staged PREPEND "${stage}/")
execute_process(COMMAND wixl-heat -p "" --directory-ref INSTALLDIR --component-group Files --var var.SourceDir --win64
                WORKING_DIRECTORY ${stage} INPUT_FILE ${work}/files.txt OUTPUT_FILE ${work}/files.wxs
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${work}/files.wxs harvested)
# wixl-heat names the folders at random: named in their order instead, the package is the same each time.
string(REGEX MATCHALL "<Directory Id=\"dir[0-9A-F]+\"" random_ids "${harvested}")
set(index 0)
foreach(random_id IN LISTS random_ids)
  math(EXPR index "${index} + 1")
  string(REPLACE "${random_id}" "<Directory Id=\"folder${index}\"" harvested "${harvested}")
endforeach()
# Every folder of the tree in a component of its own that creates it, and so removes it with the package:
# Wine's Windows Installer leaves a folder that holds no file of its own.
string(REGEX MATCHALL "<Directory Id=\"folder[0-9]+\" Name=\"[^\".][^\"]*\">" folders "${harvested}")
foreach(folder IN LISTS folders)
  string(REGEX REPLACE ".*Id=\"(folder[0-9]+)\".*" "\\1" id "${folder}")
  # A component that holds no file takes no generated GUID: one from the folder's.
  string(UUID guid NAMESPACE ${CPACK_MOSTKRAN_UPGRADE_CODE} NAME ${id} TYPE SHA1)
  string(REPLACE "${folder}" "${folder}<Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"yes\"><CreateFolder/></Component>"
         harvested "${harvested}")
  string(REPLACE "<ComponentGroup Id=\"Files\">" "<ComponentGroup Id=\"Files\"><ComponentRef Id=\"${id}\"/>"
         harvested "${harvested}")
endforeach()
file(WRITE ${work}/files.wxs "${harvested}")
# wixl takes the files it packs by paths relative to its folder. The custom action's DLL is stripped and
# signed as the shipped files are.
file(COPY_FILE ${CPACK_NSIS_MUI_ICON} ${work}/program.ico)
file(COPY_FILE ${CPACK_MOSTKRAN_RUNNING_CHECK} ${work}/running_check.dll)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_MOSTKRAN_SOURCE_DATE_EPOCH}
                        ${CPACK_MOSTKRAN_STRIP} --strip-unneeded ${work}/running_check.dll COMMAND_ERROR_IS_FATAL ANY)
# The product and package codes come from all that the package holds, the signed files as they were before
# they were signed: a rebuild of the same files gives the same package, signed or not, and any other package
# of the same version replaces the installed one.
file(STRINGS ${CPACK_TOPLEVEL_DIRECTORY}/unsigned-digests.txt unsigned_digests)
set(contents "${CPACK_PACKAGE_VERSION}")
foreach(file IN LISTS staged ITEMS ${work}/running_check.dll ${work}/files.wxs
        ${CMAKE_CURRENT_LIST_DIR}/mostkran.wxs.in ${CMAKE_CURRENT_LIST_FILE})
  file(SHA256 ${file} digest)
  file(RELATIVE_PATH path ${stage} ${file})
  string(LENGTH "${path}\t" length)
  foreach(line IN LISTS unsigned_digests)
    string(SUBSTRING "${line}" 0 ${length} head)
    if(head STREQUAL "${path}\t")
      string(SUBSTRING "${line}" ${length} -1 digest)
    endif()
  endforeach()
  string(APPEND contents " ${digest}")
endforeach()
set(sign ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_MOSTKRAN_SOURCE_DATE_EPOCH} bash ${CMAKE_CURRENT_LIST_DIR}/sign)
execute_process(COMMAND ${sign} ${work}/running_check.dll COMMAND_ERROR_IS_FATAL ANY)
string(UUID CPACK_MOSTKRAN_PRODUCT_CODE NAMESPACE ${CPACK_MOSTKRAN_UPGRADE_CODE} NAME "product ${contents}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${CPACK_MOSTKRAN_UPGRADE_CODE} NAME "package ${contents}" TYPE SHA1 UPPER)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mostkran.wxs.in ${work}/mostkran.wxs @ONLY)
file(RELATIVE_PATH source_dir ${work} ${stage})
set(msi ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
execute_process(COMMAND wixl --arch x64 -D SourceDir=${source_dir} -D Win64=yes -o ${msi} mostkran.wxs files.wxs
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
# The Russian texts, put in by the Windows Installer's own API under Wine, in a prefix of the packaging's own.
# Without TMPDIR, which Wine 10 aborts on.
set(wine ${CMAKE_COMMAND} -E env --unset=TMPDIR WINEPREFIX=${work}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
execute_process(COMMAND ${wine} winepath -w ${msi} OUTPUT_VARIABLE windows_msi OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${wine} winepath -w ${stage} OUTPUT_VARIABLE windows_stage OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# Each PE file's row with the version that the Windows Installer reads from it.
set(file_versions)
string(REGEX MATCHALL "<File Id=\"fil[0-9A-F]+\"[^>]* Source=\"\\$\\(var.SourceDir\\)/[^\"]+\\.(exe|dll)\"" pe_files "${harvested}")
foreach(pe IN LISTS pe_files)
  string(REGEX REPLACE ".*Id=\"(fil[0-9A-F]+)\".*Source=\"\\$\\(var.SourceDir\\)/([^\"]+)\"" "\\1;\\2" key_and_path "${pe}")
  list(GET key_and_path 0 key)
  list(GET key_and_path 1 path)
  string(REPLACE "/" "\\" path "${path}")
  list(APPEND file_versions --version-of ${key} "${windows_stage}\\${path}")
endforeach()
# The install folder is known from CostFinalize on (1000): wixl would set it after the product is registered;
# the remembered folder is taken right after AppSearch (50), before the folders are costed.
# The older product is removed right after InstallInitialize (1500), before anything of the newer one is
# installed: wixl schedules it after InstallFinalize, where Windows' Installer keeps the older entry beside
# the newer one when the upgrade is itself upgraded. An installed product of the same version is found as an
# older one (its highest version inclusive, 0x200), and so replaced: the row is made again, its attributes
# being part of its key.
set(product "${CPACK_NSIS_DISPLAY_NAME}")
execute_process(COMMAND ${wine} wine ${CPACK_MOSTKRAN_MSI_TEXTS} ${windows_msi} 1251 {${package_code}} ${file_versions}
                        "UPDATE `Property` SET `Value` = ? WHERE `Property` = 'ProductName'" ${product}
                        "UPDATE `Shortcut` SET `Name` = ? WHERE `Shortcut` = 'Program'" ${product}
                        "UPDATE `LaunchCondition` SET `Description` = ? WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'"
                        "${CPACK_MOSTKRAN_NEWER_INSTALLED}"
                        "UPDATE `LaunchCondition` SET `Description` = ? WHERE `Condition` = 'Installed OR NOT EXE_INSTALLATION'"
                        "${CPACK_MOSTKRAN_OTHER_PACKAGE_INSTALLED}"
                        "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
                        "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${CPACK_MOSTKRAN_UPGRADE_GUID}', '${CPACK_PACKAGE_VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
                        "UPDATE `InstallExecuteSequence` SET `Sequence` = 1001 WHERE `Action` = 'SetInstallLocation'"
                        "UPDATE `InstallExecuteSequence` SET `Sequence` = 51 WHERE `Action` = 'UseTheRememberedFolder'"
                        "UPDATE `InstallUISequence` SET `Sequence` = 51 WHERE `Action` = 'UseTheRememberedFolder'"
                        "UPDATE `InstallExecuteSequence` SET `Sequence` = 1501 WHERE `Action` = 'RemoveExistingProducts'"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${wine} wineserver -w)
execute_process(COMMAND ${sign} ${CPACK_PACKAGE_FILES} ${msi} COMMAND_ERROR_IS_FATAL ANY)
