# What an install carries beside the program on Linux: the licence, the changelog and the manual pages in
# English and in Russian. The licence and the changelog are the Debian package's own, so that a package and
# an install from the tree carry the same.

# Debian wants both compressed, without a time stamp in the gzip header.
find_program(GZIP gzip REQUIRED)
function(install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/${destination}/${name}.gz)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${destination})
  add_custom_command(OUTPUT ${gzipped} COMMAND ${GZIP} -9n -c ${source} > ${gzipped} DEPENDS ${source} VERBATIM)
  list(APPEND gzipped_files ${gzipped})
  set(gzipped_files ${gzipped_files} PARENT_SCOPE)
  install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

install_gzipped(${PROJECT_SOURCE_DIR}/debian/changelog ${CMAKE_INSTALL_DOCDIR})
install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/man/mostkran.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/man/ru/mostkran.1 ${CMAKE_INSTALL_MANDIR}/ru/man1)
add_custom_target(packaging_files ALL DEPENDS ${gzipped_files})
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
