# A version resource for a program or DLL of ours: DESCRIPTION names it, FILE_TYPE is VFT_APP or VFT_DLL.
function(add_version_resource target description file_type)
  set(version_description "${description}")
  set(version_file_type ${file_type})
  set(version_internal_name ${target})
  set(version_file_name $<TARGET_FILE_NAME:${target}>)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${target}-version.rc.in @ONLY)
  # The file's name is known only when generating.
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc
       INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc.in)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
endfunction()
