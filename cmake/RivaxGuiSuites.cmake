# Read by ctest (a test include file written by rivax_gui_tests in tests/CMakeLists.txt): one
# test per gtest suite of a display-test program, run by scripts/with-xvfb --suite, which starts
# one X server for the suite and each test in its own process and folders. The suites are listed
# again whenever the program is newer than the list, so new tests need no reconfiguring.
# Set by the caller: RIVAX_SUITE_EXE, RIVAX_SUITE_PREFIX, RIVAX_SUITE_RUNNER, RIVAX_SUITE_ENV,
# RIVAX_SUITE_WORKDIR, and RIVAX_SUITE_FILTRE (a gtest filter: only the tests it selects,
# all when empty).
include("${CMAKE_CURRENT_LIST_DIR}/RivaxListeSuites.cmake")
rivax_lister_suites(gui "${RIVAX_SUITE_FILTRE}" entrees)
foreach(e IN LISTS entrees)
  string(REGEX MATCH "^([^=]+)=([0-9]+)=(.*)$" _ "${e}")
  set(n "${CMAKE_MATCH_2}")
  # Each test has 300 s, as when it ran alone.
  math(EXPR limite "${n} * 300 + 60")
  # The longest suites start first (until ctest has times of its own), so that a long suite
  # started last does not keep one core at work alone at the end of the run.
  math(EXPR cout "${n} * 4")
  rivax_ajouter_suite(gui "${RIVAX_SUITE_PREFIX}${CMAKE_MATCH_1}" ${limite} ${cout}
                      "${RIVAX_SUITE_RUNNER}" --suite "${RIVAX_SUITE_EXE}" "${CMAKE_MATCH_3}")
endforeach()
