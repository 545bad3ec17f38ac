# Each layer is included as <layer/Header.h> from a folder of its own in the build tree, which holds the
# layer and the layers below it, nothing above: a header of a higher layer is not found where a lower one
# is compiled, so the build holds the layers' direction.
function(layer_include_folder target) # the layers below it...
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(folder ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${folder})
  foreach(seen IN ITEMS ${layer} ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${seen} ${folder}/${seen} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${folder})
endfunction()
