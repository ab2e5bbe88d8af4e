# game_library(NAME SOURCES ... DEPS ...): a static library rooted at the repository,
# so headers are included as "engine/core/game_object.hpp".
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# game_sources(SOURCES ...): sources of the game layer. The shared rules (state/commonclass*),
# gameplay/, interface/ and services/ call one another, so they link as the one library `game_layer`,
# made at the top level once every folder has added its sources.
function(game_sources)
  set(abs "")
  foreach(s ${ARGN})
    list(APPEND abs ${CMAKE_CURRENT_SOURCE_DIR}/${s})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY GAME_LAYER_SOURCES ${abs})
endfunction()

# game_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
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
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests"
    TEST_RESOURCES_DIR="${GAME_RESOURCES_DIR}")
endfunction()
