# Run by cpack once the install tree is staged: the program and the DLLs it ships signed where a
# certificate is given, before the installer and the package take them.
# Their digests before, from which the package's codes come (MakeMsi.cmake): a signed build of the same
# content is the same product as the unsigned one.
file(GLOB_RECURSE shipped LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*.exe ${CPACK_TEMPORARY_DIRECTORY}/*.dll)
set(digests)
foreach(file IN LISTS shipped)
  file(SHA256 ${file} digest)
  file(RELATIVE_PATH path ${CPACK_TEMPORARY_DIRECTORY} ${file})
  string(APPEND digests "${path}\t${digest}\n")
endforeach()
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/unsigned-digests.txt "${digests}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_MOSTKRAN_SOURCE_DATE_EPOCH}
                        bash ${CMAKE_CURRENT_LIST_DIR}/sign ${shipped} COMMAND_ERROR_IS_FATAL ANY)
