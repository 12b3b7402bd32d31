# Sources include each other as "core/x.h", "view/x.h", "storage/x.h", "import/x.h",
# "flow/x.h", "app/x.h", and tests their helpers as "tests/...". Each library exports a
# directory of links to the layer folders only, and the test helpers come from a separate
# target that only tests link, so no program source can reach a test header.
set(QUINDRA_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
set(QUINDRA_TEST_INCLUDE_DIR ${CMAKE_BINARY_DIR}/test-include)

function(quindra_link_folders directory)
  file(MAKE_DIRECTORY ${directory})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${QUINDRA_SOURCE_DIR}/${folder} ${directory}/${folder} SYMBOLIC)
  endforeach()
endfunction()

get_filename_component(QUINDRA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
quindra_link_folders(${QUINDRA_INCLUDE_DIR} core view storage import flow app)
quindra_link_folders(${QUINDRA_TEST_INCLUDE_DIR} tests)

add_library(quindra_test_support INTERFACE)
target_include_directories(quindra_test_support INTERFACE ${QUINDRA_TEST_INCLUDE_DIR})
