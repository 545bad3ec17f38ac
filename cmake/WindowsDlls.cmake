# Where the DLLs of a Windows build are found: Qt's beside the kit's tools, the compiler's run time beside
# the compiler. The tests run with them on Wine's path; the installer copies those that are imported.
get_filename_component(qt_dlls ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ABSOLUTE)
set(windows_dll_dirs ${qt_dlls})
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE runtime_dll
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(runtime_dir ${runtime_dll} DIRECTORY)
  get_filename_component(runtime_dir ${runtime_dir} REALPATH)
  list(APPEND windows_dll_dirs ${runtime_dir})
endforeach()
