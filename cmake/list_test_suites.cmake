# Run after a test program is built: asks it for its tests and writes one ctest test per
# suite (Suite.*), so that a program starts once per suite rather than once per test case.
# Inputs: TEST_EXECUTABLE, TEST_WORKING_DIR, SUITES_FILE, TIMEOUT.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${SUITES_FILE}")
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${status}):\n${listing}${errors}")
endif()

set(content "")
set(suites "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start at the margin and end with a dot, before an optional "# TypeParam" note.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(cases_${suite} 0)
    list(APPEND suites "${suite}")
    string(APPEND content
      "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] SKIP_RETURN_CODE 77)\n")
  elseif(line MATCHES "^  [^ ]" AND suites)
    # The larger suites start first when ctest has no timings of its own yet.
    list(GET suites -1 suite)
    math(EXPR cases_${suite} "${cases_${suite}} + 1")
  endif()
endforeach()
foreach(suite IN LISTS suites)
  string(APPEND content "set_tests_properties([==[${suite}]==] PROPERTIES COST ${cases_${suite}})\n")
endforeach()
string(APPEND content "set(quorvane_suites [==[${suites}]==])\n")
file(WRITE "${SUITES_FILE}" "${content}")
