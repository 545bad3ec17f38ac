# The page: what a web server serves as static files, in build/web/page.
set(page ${PROJECT_BINARY_DIR}/page)
add_custom_target(page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${page}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:mostkran>/mostkran.js
    $<TARGET_FILE_DIR:mostkran>/mostkran.wasm $<TARGET_FILE_DIR:mostkran>/qtloader.js
    $<TARGET_FILE_DIR:mostkran>/qtlogo.svg ${page}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:mostkran>/mostkran.html ${page}/index.html
  DEPENDS mostkran
  COMMENT "Putting the page together in ${page}")
