# Read by ctest as it starts, for each vorlumen_add_gtests (TestListing.cmake),
# which sets TESTS_EXE, TESTS_DIR, TESTS_NAME, TESTS_PREFIX, TESTS_FILTER,
# TESTS_LABELS, TESTS_ENV and TESTS_PROPERTIES: one test of ctest's for each
# test the binary lists.
execute_process(COMMAND "${TESTS_EXE}" --gtest_list_tests "--gtest_filter=${TESTS_FILTER}"
  WORKING_DIRECTORY "${TESTS_DIR}" OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  add_test("${TESTS_PREFIX}${TESTS_NAME}.List" "${TESTS_EXE}" --gtest_list_tests "--gtest_filter=${TESTS_FILTER}")
  return()
endif()
# gtest's closing report for one test skipped, up to the end of the output:
# "[  PASSED  ] 0 tests." then "[  SKIPPED ] 1 test, listed below:" then
# "[  SKIPPED ] Suite.Name" ("." matches the line ends; a name holds no
# space, and a failing run ends with " FAILED TEST", which does).
set(skipped "\\[  PASSED  \\] 0 tests\\..\\[  SKIPPED \\] 1 test, listed below:.\\[  SKIPPED \\] [^ ]+$")
string(REPLACE ";" "\\;" listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
set(suite "")
foreach(line IN LISTS lines)
  # "Suite." or "  Test", each perhaps with "  # TypeParam = ..." or
  # "  # GetParam() = ..." after it.
  if(line MATCHES "^([^ ]+)\\.(  #.*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND line MATCHES "^  ([^ ]+)(  #.*)?$")
    set(name "${suite}.${CMAKE_MATCH_1}")
    set(test "${TESTS_PREFIX}${name}")
    add_test("${test}" "${TESTS_EXE}" "--gtest_filter=${name}" --gtest_also_run_disabled_tests)
    set_tests_properties("${test}" PROPERTIES WORKING_DIRECTORY "${TESTS_DIR}" TIMEOUT 300
      SKIP_REGULAR_EXPRESSION "${skipped}" ENVIRONMENT "${TESTS_ENV}" LABELS "${TESTS_LABELS}" ${TESTS_PROPERTIES})
  endif()
endforeach()
