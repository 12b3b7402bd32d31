# Sources include each other as "core/x.h", "view/x.h", "storage/x.h", "import/x.h",
# "flow/x.h", "app/x.h", and tests their helpers as "tests/...". Each layer exports a directory
# holding a link to its own folder only, so a source reaches a layer's headers only by linking
# that layer: an include that points outward fails to compile. The test helpers come from a
# separate target that only tests link, so no program source can reach a test header.
set(QUINDRA_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
set(QUINDRA_TEST_INCLUDE_DIR ${CMAKE_BINARY_DIR}/test-include)

function(quindra_link_folders directory)
  file(MAKE_DIRECTORY ${directory})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${QUINDRA_SOURCE_DIR}/${folder} ${directory}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# The include directory of one layer: <build>/include/<layer>/<layer> -> the layer's folder.
function(quindra_layer_include_dir layer out)
  quindra_link_folders(${QUINDRA_INCLUDE_ROOT}/${layer} ${layer})
  set(${out} ${QUINDRA_INCLUDE_ROOT}/${layer} PARENT_SCOPE)
endfunction()

get_filename_component(QUINDRA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# A build tree made before the layers had directories of their own held one link per layer here.
foreach(layer IN ITEMS core view storage import flow app)
  if(IS_SYMLINK ${QUINDRA_INCLUDE_ROOT}/${layer})
    file(REMOVE ${QUINDRA_INCLUDE_ROOT}/${layer})
  endif()
endforeach()
quindra_link_folders(${QUINDRA_TEST_INCLUDE_DIR} tests)

add_library(quindra_test_support INTERFACE)
target_include_directories(quindra_test_support INTERFACE ${QUINDRA_TEST_INCLUDE_DIR})
