# Read by ctest (a test include file written by rivax_gui_tests in tests/CMakeLists.txt): one
# test per gtest suite of a display-test program, run by scripts/with-xvfb --suite, which starts
# one X server for the suite and each test in its own process and folders. The suites are listed
# again whenever the program is newer than the list, so new tests need no reconfiguring.
# Set by the caller: RIVAX_SUITE_EXE, RIVAX_SUITE_PREFIX, RIVAX_SUITE_RUNNER, RIVAX_SUITE_ENV,
# RIVAX_SUITE_WORKDIR, RIVAX_SUITE_FILTRE (a gtest filter: only the tests it selects, all
# when empty) and RIVAX_SUITE_DUREES ("Suite=seconds" for the suites whose tests take far
# longer than most).
include("${CMAKE_CURRENT_LIST_DIR}/RivaxListeSuites.cmake")
rivax_lister_suites(gui "${RIVAX_SUITE_FILTRE}" entrees)
foreach(e IN LISTS entrees)
  string(REGEX MATCH "^([^=]+)=([0-9]+)=(.*)$" _ "${e}")
  set(suite "${CMAKE_MATCH_1}")
  set(n "${CMAKE_MATCH_2}")
  set(tests "${CMAKE_MATCH_3}")
  # Each test has 300 s, as when it ran alone.
  math(EXPR limite "${n} * 300 + 60")
  # The longest suites start first (until ctest has times of its own), so that a long suite
  # started last does not keep one core at work alone at the end of the run: a suite's cost
  # is about its seconds, four a test unless it is known to take longer (the window walks,
  # whose tests each open every window of a part of the program).
  math(EXPR cout "${n} * 4")
  foreach(d IN LISTS RIVAX_SUITE_DUREES)
    if(d MATCHES "^(.+)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL suite)
      set(cout "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  rivax_ajouter_suite(gui "${RIVAX_SUITE_PREFIX}${suite}" ${limite} ${cout}
                      "${RIVAX_SUITE_RUNNER}" --suite "${RIVAX_SUITE_EXE}" "${tests}")
endforeach()
