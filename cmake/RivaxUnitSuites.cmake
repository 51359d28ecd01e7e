# Read by ctest (a test include file written by rivax_unit_tests in tests/CMakeLists.txt): one
# test per gtest suite of a headless-test program, run by scripts/test-env with its own private
# folders. The suite's tests run one after the other in that process: starting a program linked
# to the toolkit costs more under the sanitizers than most of its tests, and the leak check at
# its end covers every test of the suite.
# Set by the caller: RIVAX_SUITE_EXE, RIVAX_SUITE_PREFIX, RIVAX_SUITE_RUNNER, RIVAX_SUITE_ENV,
# RIVAX_SUITE_WORKDIR, and RIVAX_SUITE_FILTRE (a gtest filter: only the tests it selects,
# all when empty).
include("${CMAKE_CURRENT_LIST_DIR}/RivaxListeSuites.cmake")
rivax_lister_suites(unit "${RIVAX_SUITE_FILTRE}" entrees)
foreach(e IN LISTS entrees)
  string(REGEX MATCH "^([^=]+)=([0-9]+)=(.*)$" _ "${e}")
  set(n "${CMAKE_MATCH_2}")
  # Each test has 300 s, as when it ran alone.
  math(EXPR limite "${n} * 300")
  rivax_ajouter_suite(unit "${RIVAX_SUITE_PREFIX}${CMAKE_MATCH_1}" ${limite} ${n}
                      "${RIVAX_SUITE_RUNNER}" "${RIVAX_SUITE_EXE}" "--gtest_filter=${CMAKE_MATCH_3}")
endforeach()
