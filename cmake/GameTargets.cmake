# Headers are included from the repository root ("engine/core/game_object.hpp"), yet a library
# sees only its own folder and the headers of the libraries it links: each library has an include
# root, build/include/NAME/, that mirrors just its folder (or just its HEADERS) with links, and
# passes it on to what links it (PUBLIC) or to itself alone (PRIVATE). So a lower layer that
# includes a higher one does not compile; scripts/check_layers says the same in words.
set(GAME_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# game_link_headers(ROOT DIR [HEADER ...]): DIR (a folder of the repository) appears under ROOT at
# its own path, as one link to the folder or one link per header.
function(game_link_headers root dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(folder ${root}/${rel})
  if(IS_SYMLINK ${folder})
    return()  # the whole folder is there already
  endif()
  if(ARGN)
    foreach(h ${ARGN})
      get_filename_component(parent ${folder}/${h} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${dir}/${h} ${folder}/${h} SYMBOLIC)
    endforeach()
  else()
    file(REMOVE_RECURSE ${folder})
    get_filename_component(parent ${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dir} ${folder} SYMBOLIC)
  endif()
endfunction()

# game_include_root(NAME OUT): a fresh, empty include root for target NAME.
function(game_include_root name out)
  set(root ${GAME_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# game_library(NAME SOURCES ... [HEADERS ...] DEPS ... PRIVATE_DEPS ...): a static library whose
# include root holds its folder (only HEADERS of it, when given). NAME_headers is the same root
# without the code, for header-only use.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  game_include_root(${name} root)
  game_link_headers(${root} ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_HEADERS})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${root})
endfunction()

# game_header_library(NAME DEPS ...): headers only (an INTERFACE library) with its own root.
function(game_header_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  game_include_root(${name} root)
  game_link_headers(${root} ${CMAKE_CURRENT_SOURCE_DIR})
  target_include_directories(${name} INTERFACE ${root})
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
endfunction()

# game_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} game_test_headers GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests"
    TEST_RESOURCES_DIR="${GAME_RESOURCES_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" ${ARG_PROPERTIES})
endfunction()

# game_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable (never run by ctest).
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} game_test_headers benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests"
    TEST_RESOURCES_DIR="${GAME_RESOURCES_DIR}")
endfunction()
