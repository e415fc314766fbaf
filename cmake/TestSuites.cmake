# quorvane_test_suites(TARGET [PROPERTIES ctest properties...]) — the test program's suites as
# ctest tests, found by running it once it is built. A test case's own process costs more than
# many a case (the sanitizers' start, the loader's libraries); a suite's keeps the failures
# named and the runs spread over the cores.
set(QUORVANE_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/list_test_suites.cmake")

function(quorvane_test_suites target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(suites_file "${base}_suites.cmake")
  set(include_file "${base}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${suites_file}"
    COMMAND "${CMAKE_COMMAND}" -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}" -D "SUITES_FILE=${suites_file}"
            -D "TIMEOUT=60" -P "${QUORVANE_LIST_SUITES_SCRIPT}"
    VERBATIM)
  set(properties "")
  foreach(property IN LISTS ARG_PROPERTIES)
    string(APPEND properties " [==[${property}]==]")
  endforeach()
  set(apply "")
  if(properties)
    set(apply "  if(quorvane_suites)\n    set_tests_properties(\${quorvane_suites} PROPERTIES${properties})\n  endif()\n")
  endif()
  file(WRITE "${include_file}"
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "${apply}"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
