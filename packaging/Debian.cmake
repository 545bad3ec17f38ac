# What an install carries beside the program on Linux (the licence, the changelog, the manual pages in
# English and in Russian) and the Debian package: cpack -G DEB in the build tree, its dependencies computed
# from the binary.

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

configure_file(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
install_gzipped(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/man/mostkran.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/man/ru/mostkran.1 ${CMAKE_INSTALL_MANDIR}/ru/man1)
add_custom_target(packaging_files ALL DEPENDS ${gzipped_files})
install(FILES copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The extended description, in lines that fit lintian's width.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The console on which crane operators train: three sliders drive the
trolley, the hoist and the crane, and a plan of the shop floor shows the
hook as a black dot. A load is hung on the fully lowered hook after its
mass has been checked against the crane's capacity. Its texts are Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MOSTKRAN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library dependency names them: Qt's own texts in Russian, the window font's
# substitute.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
