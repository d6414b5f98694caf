# One library per folder: every .cpp in the folder and below it (its internal/ folder) is a source;
# the repository root is the include root, so headers are included as "platform/rtl/format.h".
function(ql_add_layer name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# A layer whose sources sit in one sub-folder per concern (the engine).
function(ql_add_layer_tree name dir)
  ql_add_layer(${name} ${dir} ${ARGN})
endfunction()

# One test program per folder of tests/ (with its sub-folders, except manual/ programs),
# registered with CTest test by test.
function(ql_add_test_dir name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX "/manual/")
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ql_test_main ${ARGN})
  # A test that skips itself (GTEST_SKIP, e.g. when an outside program it runs is missing) is
  # reported by CTest as skipped, not as passed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
