# Read by ctest (a test include file written by rivax_gui_tests in tests/CMakeLists.txt): one
# test per gtest suite of a display-test program, run by scripts/with-xvfb --suite, which starts
# one X server for the suite and each test in its own process and folders. The suites are listed
# again whenever the program is newer than the list, so new tests need no reconfiguring.
# Set by the caller: RIVAX_SUITE_EXE, RIVAX_SUITE_PREFIX, RIVAX_SUITE_RUNNER, RIVAX_SUITE_ENV,
# RIVAX_SUITE_WORKDIR, and RIVAX_SUITE_FILTRE (a regular expression: only the suites whose
# name it matches; all when empty).
set(liste_fichier "${RIVAX_SUITE_EXE}.${RIVAX_SUITE_PREFIX}suites")
if(NOT EXISTS "${RIVAX_SUITE_EXE}")
  add_test("${RIVAX_SUITE_PREFIX}NOT_BUILT" "${RIVAX_SUITE_EXE}")
  set_tests_properties("${RIVAX_SUITE_PREFIX}NOT_BUILT" PROPERTIES LABELS gui)
  return()
endif()
if(NOT EXISTS "${liste_fichier}" OR "${RIVAX_SUITE_EXE}" IS_NEWER_THAN "${liste_fichier}")
  # Under the sanitizers, a display program reports no leaks (as in scripts/with-xvfb).
  execute_process(COMMAND env "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:detect_leaks=0" "${RIVAX_SUITE_EXE}" --gtest_list_tests
                  OUTPUT_VARIABLE liste RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    add_test("${RIVAX_SUITE_PREFIX}LIST_FAILED" "${RIVAX_SUITE_EXE}" --gtest_list_tests)
    set_tests_properties("${RIVAX_SUITE_PREFIX}LIST_FAILED" PROPERTIES LABELS gui WILL_FAIL ON)
    return()
  endif()
  # Suites and their number of tests, as "Suite=N" lines (disabled tests left out).
  string(REPLACE ";" "," liste "${liste}")
  string(REPLACE "\n" ";" lignes "${liste}")
  set(suites "")
  set(suite "")
  foreach(ligne IN LISTS lignes)
    if(ligne MATCHES "^([^ ]+)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set("n_${suite}" 0)
    elseif(suite AND ligne MATCHES "^  ([^ ]+)" AND NOT "${suite}.${CMAKE_MATCH_1}" MATCHES "DISABLED_")
      math(EXPR "n_${suite}" "${n_${suite}} + 1")
    endif()
  endforeach()
  set(contenu "")
  foreach(s IN LISTS suites)
    if(n_${s} GREATER 0)
      string(APPEND contenu "${s}=${n_${s}}\n")
    endif()
  endforeach()
  file(WRITE "${liste_fichier}" "${contenu}")
endif()

file(STRINGS "${liste_fichier}" entrees)
foreach(e IN LISTS entrees)
  string(REGEX REPLACE "=.*" "" suite "${e}")
  string(REGEX REPLACE ".*=" "" n "${e}")
  if(RIVAX_SUITE_FILTRE AND NOT suite MATCHES "${RIVAX_SUITE_FILTRE}")
    continue()
  endif()
  # Each test has 300 s, as when it ran alone.
  math(EXPR limite "${n} * 300 + 60")
  set(nom "${RIVAX_SUITE_PREFIX}${suite}")
  add_test("${nom}" "${RIVAX_SUITE_RUNNER}" --suite "${RIVAX_SUITE_EXE}" "${suite}")
  # The longest suites start first (until ctest has times of its own), so that a long suite
  # started last does not keep one core at work alone at the end of the run.
  math(EXPR cout "${n} * 4")
  set_tests_properties("${nom}" PROPERTIES LABELS gui TIMEOUT ${limite} COST ${cout}
                       WORKING_DIRECTORY "${RIVAX_SUITE_WORKDIR}")
  if(RIVAX_SUITE_ENV)
    set_tests_properties("${nom}" PROPERTIES ENVIRONMENT "${RIVAX_SUITE_ENV}")
  endif()
endforeach()
