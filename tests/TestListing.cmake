# The test binary's tests as ctest's, listed from the binary itself
# (`--gtest_list_tests`) when ctest starts, each run in a process of its own
# under its gtest name, and its shuffled shards.
#
# Not CMake's gtest_discover_tests: its tests are skipped wherever
# "[  SKIPPED ]" stands in their output, even a failing test's quoting a
# child run's report, and ctest adds every skip expression it is given to
# that one rather than replacing it (TestReport.* in app/NeedsTest.cpp).
# Here a test is skipped by gtest's own closing report of it alone.

# vorlumen_add_gtests(TARGET NAME <name> FILTER <gtest filter> [PREFIX <p>]
#                     [LABELS <l>...] [ENVIRONMENT <v=x>...] [PROPERTIES <p> <v>...])
# Each test of TARGET that FILTER takes, as PREFIX<Suite.Test> (a
# parameter by its name, never gtest's "# GetParam() = ..." comment). Where
# the binary cannot list its tests, the test <NAME>.List fails saying why.
function(vorlumen_add_gtests target)
  cmake_parse_arguments(arg "" "NAME;PREFIX;FILTER" "LABELS;ENVIRONMENT;PROPERTIES" ${ARGN})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${arg_NAME}_listed.cmake)
  file(GENERATE OUTPUT ${file} CONTENT "set(TESTS_EXE [==[$<TARGET_FILE:${target}>]==])
set(TESTS_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(TESTS_NAME [==[${arg_NAME}]==])
set(TESTS_PREFIX [==[${arg_PREFIX}]==])
set(TESTS_FILTER [==[${arg_FILTER}]==])
set(TESTS_LABELS [==[${arg_LABELS}]==])
set(TESTS_ENV [==[${arg_ENVIRONMENT}]==])
set(TESTS_PROPERTIES [==[${arg_PROPERTIES}]==])
include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ListTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# vorlumen_add_shards(TARGET SHARDS <n> EXCLUDE <gtest patterns> [PREFIX <p>]
#                     [LABELS <l>...] [ENVIRONMENT <v=x>...] [FIXTURE <f>])
# The tests that run in TARGET's own process, but the DISABLED_ helpers and
# those EXCLUDE names, together in one process in a shuffled order, as
# SHARDS shards side by side (PREFIX<target>.OneProcessShuffled.K, label
# shuffled): a test that reads state an earlier test left behind fails
# there, where a process a test hides it. The seed and the shards are fixed
# so that a failure replays: `vorlumen_tests --gtest_shuffle
# --gtest_random_seed=1` with GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX as the
# failing shard has them (other seeds: N = 0 picks one and prints it). A
# shard that runs no test fails.
function(vorlumen_add_shards target)
  cmake_parse_arguments(arg "" "SHARDS;EXCLUDE;PREFIX;FIXTURE" "LABELS;ENVIRONMENT" ${ARGN})
  math(EXPR last "${arg_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test "${arg_PREFIX}${target}.OneProcessShuffled.${shard}")
    add_test(NAME "${test}" COMMAND ${target} --gtest_shuffle --gtest_random_seed=1 --gtest_brief=1
      "--gtest_filter=-*.DISABLED_*:${arg_EXCLUDE}")
    set_tests_properties("${test}" PROPERTIES LABELS "shuffled;${arg_LABELS}" TIMEOUT 1800 COST 30
      ENVIRONMENT "${arg_ENVIRONMENT};GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${shard}"
      FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from")
    if(arg_FIXTURE)
      set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED ${arg_FIXTURE})
    endif()
  endforeach()
endfunction()
