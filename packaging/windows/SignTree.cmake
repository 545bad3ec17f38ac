# Run by cpack once the install tree is staged: the program and the DLLs it ships signed where a
# certificate is given, before the installer and the package take them.
file(GLOB_RECURSE shipped LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*.exe ${CPACK_TEMPORARY_DIRECTORY}/*.dll)
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sign ${shipped} COMMAND_ERROR_IS_FATAL ANY)
