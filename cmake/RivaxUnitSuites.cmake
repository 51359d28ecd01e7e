# Read by ctest (a test include file written by rivax_unit_tests in tests/CMakeLists.txt): one
# test per gtest suite of a headless-test program, run by scripts/test-env with its own private
# folders. The suite's tests run one after the other in that process: starting a program linked
# to the toolkit costs more under the sanitizers than most of its tests, and the leak check at
# its end covers every test of the suite. The suites are listed again whenever the program is
# newer than the list, so new tests need no reconfiguring.
# Set by the caller: RIVAX_SUITE_EXE, RIVAX_SUITE_PREFIX, RIVAX_SUITE_RUNNER, RIVAX_SUITE_ENV,
# RIVAX_SUITE_WORKDIR, and RIVAX_SUITE_FILTRE (a gtest filter: only the tests it selects,
# all when empty).
set(liste_fichier "${RIVAX_SUITE_EXE}.${RIVAX_SUITE_PREFIX}suites")
if(NOT EXISTS "${RIVAX_SUITE_EXE}")
  add_test("${RIVAX_SUITE_PREFIX}NOT_BUILT" "${RIVAX_SUITE_EXE}")
  set_tests_properties("${RIVAX_SUITE_PREFIX}NOT_BUILT" PROPERTIES LABELS unit)
  return()
endif()
set(filtre "*")
if(RIVAX_SUITE_FILTRE)
  set(filtre "${RIVAX_SUITE_FILTRE}")
endif()
# The list's first line is the filter it was made with: a new filter lists the suites again.
set(entete "filter ${filtre}")
set(entete_lu "")
if(EXISTS "${liste_fichier}")
  file(STRINGS "${liste_fichier}" entete_lu LIMIT_COUNT 1)
endif()
if(NOT entete_lu STREQUAL entete OR "${RIVAX_SUITE_EXE}" IS_NEWER_THAN "${liste_fichier}")
  execute_process(COMMAND env "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:detect_leaks=0" "${RIVAX_SUITE_EXE}"
                          --gtest_list_tests "--gtest_filter=${filtre}"
                  OUTPUT_VARIABLE liste RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    add_test("${RIVAX_SUITE_PREFIX}LIST_FAILED" "${RIVAX_SUITE_EXE}" --gtest_list_tests)
    set_tests_properties("${RIVAX_SUITE_PREFIX}LIST_FAILED" PROPERTIES LABELS unit WILL_FAIL ON)
    return()
  endif()
  # "Suite=N=filter" lines: the filter names the suite's tests one by one when only some of
  # them are chosen (disabled tests left out).
  string(REPLACE ";" "," liste "${liste}")
  string(REPLACE "\n" ";" lignes "${liste}")
  set(suites "")
  set(suite "")
  foreach(ligne IN LISTS lignes)
    if(ligne MATCHES "^([^ ]+)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set("n_${suite}" 0)
      set("t_${suite}" "")
    elseif(suite AND ligne MATCHES "^  ([^ ]+)")
      set(test "${suite}.${CMAKE_MATCH_1}")
      if(NOT test MATCHES "DISABLED_")
        math(EXPR "n_${suite}" "${n_${suite}} + 1")
        string(APPEND "t_${suite}" ":${test}")
      endif()
    endif()
  endforeach()
  set(contenu "${entete}\n")
  foreach(s IN LISTS suites)
    if(n_${s} GREATER 0)
      if(RIVAX_SUITE_FILTRE)
        string(SUBSTRING "${t_${s}}" 1 -1 f)
      else()
        set(f "${s}.*")
      endif()
      string(APPEND contenu "${s}=${n_${s}}=${f}\n")
    endif()
  endforeach()
  file(WRITE "${liste_fichier}" "${contenu}")
endif()

file(STRINGS "${liste_fichier}" entrees)
foreach(e IN LISTS entrees)
  if(NOT e MATCHES "^([^=]+)=([0-9]+)=(.*)$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  set(n "${CMAKE_MATCH_2}")
  set(filtre "${CMAKE_MATCH_3}")
  # Each test has 300 s, as when it ran alone.
  math(EXPR limite "${n} * 300")
  set(nom "${RIVAX_SUITE_PREFIX}${suite}")
  add_test("${nom}" "${RIVAX_SUITE_RUNNER}" "${RIVAX_SUITE_EXE}" "--gtest_filter=${filtre}")
  set_tests_properties("${nom}" PROPERTIES LABELS unit TIMEOUT ${limite} COST ${n}
                       WORKING_DIRECTORY "${RIVAX_SUITE_WORKDIR}")
  if(RIVAX_SUITE_ENV)
    set_tests_properties("${nom}" PROPERTIES ENVIRONMENT "${RIVAX_SUITE_ENV}")
  endif()
endforeach()
