# Read by ctest: one test of ctest's for each test the binary lists, run in
# a process of its own. Written here rather than left to CMake's gtest
# discovery, which marks a test skipped wherever "[  SKIPPED ]" stands in
# its output, even a failing test's quoting a child run's report; here only
# gtest's own closing report of the test as skipped counts, and a test that
# failed ends with the failures' report instead.
#   TESTS_EXE  the test binary      TESTS_DIR  where its tests run
#   TESTS_ENV  environment, ";"-separated
#   TESTS_FILTER  which tests (default: all but the DISABLED_ helpers, which
#                 other tests run in processes of their own)
#   TESTS_CHILD   gtest patterns, ":"-separated, of the tests that drive a
#                 child process (the real program on a desktop): slow,
#                 started first (the shards add them to TESTS_FILTER's,
#                 which leave tests out)
#   TESTS_SHARDS  how many shards run the other tests in one process (none
#                 by default)
#   TESTS_EACH    "all" (the default): every test in a process of its own;
#                 "child": only TESTS_CHILD (the others run in the shards alone)
#   TESTS_SDL_CACHE  where the other SDLs are built (VORLUMEN_SDL_CACHE
#                 overrides it when ctest starts)
# The tests that run in the test binary's own process also run together in
# one process, in a shuffled order, as TESTS_SHARDS shards side by side
# (NAME vorlumen_tests.OneProcessShuffled.K, label shuffled): a test that
# reads state an earlier test left behind fails there, where one process a
# test hides it. The tests that drive a child process leave nothing in this
# process and are left out of them. The seed and the shards are fixed so
# that a failure replays: `build/tests/vorlumen_tests --gtest_shuffle
# --gtest_random_seed=1` with GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX as
# the failing shard has them (try other seeds with N = 0, which picks one
# from the clock and prints it).
# With VORLUMEN_SDL_RUNS set when ctest starts ("sdl2-2.32 sdl2-compat",
# or one of them), the tests are listed again for each of those SDLs, as
# NAME/Suite.Test and NAME/vorlumen_tests.OneProcessShuffled.K with that SDL
# first on LD_LIBRARY_PATH (labels sdl-versions and NAME), once the fixture
# sdl_versions has built them: the runs on all SDLs then share one pool of
# ctest's jobs, and the SDLs build while the first tests run. There only the
# child-process tests run in processes of their own: whether a test passes
# alone is the game's, whatever SDL lies under it, and is seen on the first.
if(NOT DEFINED TESTS_FILTER)
  set(TESTS_FILTER "-*.DISABLED_*")
endif()
execute_process(COMMAND "${TESTS_EXE}" --gtest_list_tests "--gtest_filter=${TESTS_FILTER}"
  OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  add_test(vorlumen_tests.List "${TESTS_EXE}" --gtest_list_tests)
  return()
endif()
# gtest's closing report for one test skipped, up to the end of the output:
# "[  PASSED  ] 0 tests." then "[  SKIPPED ] 1 test, listed below:" then
# "[  SKIPPED ] Suite.Name" ("." matches the line ends; a name holds no
# space, and a failing run ends with " FAILED TEST", which does).
set(skipped "\\[  PASSED  \\] 0 tests\\..\\[  SKIPPED \\] 1 test, listed below:.\\[  SKIPPED \\] [^ ]+$")
string(REPLACE "\n" ";" lines "${listed}")

set(sdl_cache "${TESTS_SDL_CACHE}")
if(DEFINED ENV{VORLUMEN_SDL_CACHE})
  set(sdl_cache "$ENV{VORLUMEN_SDL_CACHE}")
endif()
if(NOT DEFINED TESTS_SHARDS)
  set(TESTS_SHARDS 0)
endif()
if(NOT DEFINED TESTS_EACH)
  set(TESTS_EACH all)
endif()
# TESTS_CHILD as a regular expression of whole names (none when unset).
string(REPLACE "." "\\." child_regex "${TESTS_CHILD}")
string(REPLACE "*" ".*" child_regex "${child_regex}")
string(REPLACE ":" "|" child_regex "${child_regex}")
set(child_regex "^(${child_regex})$")

set(sdl_runs "$ENV{VORLUMEN_SDL_RUNS}")
separate_arguments(sdl_runs)

# Each test as `prefix``name` (every one or the child-process ones only, as
# `each` says) and the shards, with `env` and `labels`, needing `fixture`.
function(add_listed prefix env labels fixture each)
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.(  #.*)?$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(suite AND line MATCHES "^  ([^ ]+)(  #.*)?$")
      set(name "${suite}.${CMAKE_MATCH_1}")
      set(test "${prefix}${name}${CMAKE_MATCH_2}")
      if(NOT each STREQUAL "all" AND NOT name MATCHES "${child_regex}")
        continue()
      endif()
      add_test("${test}" "${TESTS_EXE}" "--gtest_filter=${name}" --gtest_also_run_disabled_tests)
      set_tests_properties("${test}" PROPERTIES WORKING_DIRECTORY "${TESTS_DIR}"
        ENVIRONMENT "${env}" TIMEOUT 300 SKIP_REGULAR_EXPRESSION "${skipped}")
      if(labels)
        set_tests_properties("${test}" PROPERTIES LABELS "${labels}" FIXTURES_REQUIRED "${fixture}")
      endif()
      if(name MATCHES "${child_regex}")
        set_tests_properties("${test}" PROPERTIES COST 20)
      endif()
    endif()
  endforeach()
  if(TESTS_SHARDS LESS 1)
    return()
  endif()
  math(EXPR last "${TESTS_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test "${prefix}vorlumen_tests.OneProcessShuffled.${shard}")
    add_test("${test}" "${TESTS_EXE}" --gtest_shuffle --gtest_random_seed=1 --gtest_brief=1
      "--gtest_filter=${TESTS_FILTER}:${TESTS_CHILD}")
    set_tests_properties("${test}" PROPERTIES WORKING_DIRECTORY "${TESTS_DIR}"
      LABELS "shuffled;${labels}" TIMEOUT 1800 COST 30
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${TESTS_SHARDS};GTEST_SHARD_INDEX=${shard}")
    if(labels)
      set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED "${fixture}")
    endif()
  endforeach()
endfunction()

add_listed("" "${TESTS_ENV}" "" "" "${TESTS_EACH}")
foreach(run IN LISTS sdl_runs)
  if(run STREQUAL "sdl2-2.32")
    set(path "${sdl_cache}/sdl2-2.32/lib")
  elseif(run STREQUAL "sdl2-compat")
    set(path "${sdl_cache}/sdl2-compat/lib:${sdl_cache}/sdl3/lib")
  else()
    message(WARNING "VORLUMEN_SDL_RUNS names ${run}, which is not one of sdl2-2.32, sdl2-compat")
    continue()
  endif()
  add_listed("${run}/" "${TESTS_ENV};LD_LIBRARY_PATH=${path}" "sdl-versions;${run}" sdl_versions child)
endforeach()
