# Layers and modules see only what they declare. The repository root is not an include root for
# them: each library gets include trees of its own under the build folder, made of links to its
# headers at their repository paths ("platform/rtl/format.h"):
# - public/: the library's headers outside internal/, and the internal headers those include
#   (a public header cannot be compiled without them); other libraries see this tree when they
#   link the library;
# - internal/: its internal/ headers, seen by the library itself only (and by the libraries it
#   shares them with).
# So an include of a module that is not declared, or of another module's internal/ folder, names
# no file and does not compile. Programs, tools, tests and benchmarks include from the root.
set(QL_INCLUDE_TREES ${PROJECT_BINARY_DIR}/include_trees)

# Links the repository files in headers (absolute paths) into tree at their repository paths.
function(_ql_link_headers tree headers)
  foreach(_header IN LISTS headers)
    if(NOT _header)
      continue()
    endif()
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_header})
    get_filename_component(_dir ${tree}/${_rel} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    if(NOT EXISTS ${tree}/${_rel})
      file(CREATE_LINK ${_header} ${tree}/${_rel} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Makes name's include trees for the headers of dir (not of its sub-folders other than internal/)
# and sets them on name: public/ PUBLIC (INTERFACE for an object library's users as well),
# internal/ PRIVATE.
function(_ql_header_trees name dir)
  set(_public_tree ${QL_INCLUDE_TREES}/${name}/public)
  set(_internal_tree ${QL_INCLUDE_TREES}/${name}/internal)
  file(REMOVE_RECURSE ${_public_tree} ${_internal_tree})
  file(GLOB _public CONFIGURE_DEPENDS ${dir}/*.h)
  file(GLOB _internal CONFIGURE_DEPENDS ${dir}/internal/*.h)
  # The internal headers a public header includes, and those they include in turn.
  set(_exposed)
  set(_pending ${_public})
  while(_pending)
    list(POP_FRONT _pending _file)
    file(STRINGS ${_file} _lines REGEX "^#include \"[^\"]*/internal/[^\"]*\"")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" _target "${_line}")
      set(_path ${PROJECT_SOURCE_DIR}/${_target})
      if(_path IN_LIST _internal AND NOT _path IN_LIST _exposed)
        list(APPEND _exposed ${_path})
        list(APPEND _pending ${_path})
      endif()
    endforeach()
  endwhile()
  _ql_link_headers(${_public_tree} "${_public};${_exposed}")
  _ql_link_headers(${_internal_tree} "${_internal}")
  file(MAKE_DIRECTORY ${_public_tree} ${_internal_tree})
  target_include_directories(${name} PUBLIC ${_public_tree} PRIVATE ${_internal_tree})
endfunction()

# One library per platform layer (and ini, combo): every .cpp in the folder and its internal/
# folder is a source; ARGN are the layers it uses.
function(ql_add_layer name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/internal/*.cpp)
  add_library(${name} STATIC ${_srcs})
  _ql_header_trees(${name} ${dir})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One object library per engine module, in the same way; ARGN are the modules and layers it uses.
# The engine's library is made of all of them.
function(ql_add_module name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/internal/*.cpp)
  add_library(${name} OBJECT ${_srcs})
  _ql_header_trees(${name} ${dir})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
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
