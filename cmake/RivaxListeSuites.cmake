# The gtest suites of a test program, for the ctest include files of tests/CMakeLists.txt
# (RivaxUnitSuites, RivaxGuiSuites), read from the RIVAX_SUITE_ variables their caller sets.
# rivax_lister_suites(<label> <gtest filter> <variable>) sets <variable> to one
# "Suite=N=filter" entry per suite with tests the filter selects (disabled tests left out):
# N is its number of such tests, and the entry's filter is "Suite.*" when every test is
# chosen ("*", or an empty filter), else the suite's chosen tests one by one. A program not
# built or that cannot
# list its tests gives a failing ctest test under <label> and no entry. The list is kept
# beside the program and made again whenever the program is newer or the filter changed, so
# new tests need no reconfiguring.
function(rivax_lister_suites label filtre variable)
  set(${variable} "" PARENT_SCOPE)
  if(filtre STREQUAL "")
    set(filtre "*")
  endif()
  if(NOT EXISTS "${RIVAX_SUITE_EXE}")
    add_test("${RIVAX_SUITE_PREFIX}NOT_BUILT" "${RIVAX_SUITE_EXE}")
    set_tests_properties("${RIVAX_SUITE_PREFIX}NOT_BUILT" PROPERTIES LABELS ${label})
    return()
  endif()
  set(liste_fichier "${RIVAX_SUITE_EXE}.${RIVAX_SUITE_PREFIX}suites")
  # The list's first line is the filter it was made with.
  set(entete "filter ${filtre}")
  set(entete_lu "")
  if(EXISTS "${liste_fichier}")
    file(STRINGS "${liste_fichier}" entete_lu LIMIT_COUNT 1)
  endif()
  if(NOT entete_lu STREQUAL entete OR "${RIVAX_SUITE_EXE}" IS_NEWER_THAN "${liste_fichier}")
    # Under the sanitizers, listing reports no leaks (a display program never does: see
    # scripts/with-xvfb).
    execute_process(COMMAND env "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:detect_leaks=0" "${RIVAX_SUITE_EXE}"
                            --gtest_list_tests "--gtest_filter=${filtre}"
                    OUTPUT_VARIABLE liste RESULT_VARIABLE rc TIMEOUT 60)
    if(NOT rc EQUAL 0)
      add_test("${RIVAX_SUITE_PREFIX}LIST_FAILED" "${RIVAX_SUITE_EXE}" --gtest_list_tests)
      set_tests_properties("${RIVAX_SUITE_PREFIX}LIST_FAILED" PROPERTIES LABELS ${label} WILL_FAIL ON)
      return()
    endif()
    # gtest lists "Suite." (or "Suite.  # TypeParam = ...") then "  Test" lines.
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
        if(filtre STREQUAL "*")
          set(f "${s}.*")
        else()
          string(SUBSTRING "${t_${s}}" 1 -1 f)
        endif()
        string(APPEND contenu "${s}=${n_${s}}=${f}\n")
      endif()
    endforeach()
    file(WRITE "${liste_fichier}" "${contenu}")
  endif()
  file(STRINGS "${liste_fichier}" entrees REGEX "^[^=]+=[0-9]+=")
  set(${variable} "${entrees}" PARENT_SCOPE)
endfunction()

# Adds the ctest test <nom> of one suite, running the command that follows, with the
# caller's working folder (RIVAX_SUITE_WORKDIR) and environment (RIVAX_SUITE_ENV).
function(rivax_ajouter_suite label nom limite cout)
  add_test("${nom}" ${ARGN})
  set_tests_properties("${nom}" PROPERTIES LABELS ${label} TIMEOUT ${limite} COST ${cout}
                       WORKING_DIRECTORY "${RIVAX_SUITE_WORKDIR}")
  if(RIVAX_SUITE_ENV)
    set_tests_properties("${nom}" PROPERTIES ENVIRONMENT "${RIVAX_SUITE_ENV}")
  endif()
endfunction()
