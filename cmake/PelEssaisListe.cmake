# Run by ctest as it starts (see PelEssais.cmake): lists the cases of one
# test program, when it was built again since they were last listed, and
# adds its tests, one a suite or a share of a suite.

set(_pel_liste "${PEL_LISTE}_groupes.cmake")

if(NOT EXISTS "${PEL_PROGRAMME}")
  add_test(${PEL_CIBLE}_NOT_BUILT ${PEL_CIBLE}_NOT_BUILT)
  return()
endif()

if(NOT EXISTS "${_pel_liste}"
   OR NOT "${_pel_liste}" IS_NEWER_THAN "${PEL_PROGRAMME}"
   OR NOT "${_pel_liste}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   OR NOT "${_pel_liste}" IS_NEWER_THAN "${PEL_INCLURE}")
  # The program lists its cases in the environment its tests run in.
  foreach(_pel_variable IN LISTS PEL_ENVIRONNEMENT)
    string(REGEX MATCH "^[^=]+" _pel_nom "${_pel_variable}")
    string(LENGTH "${_pel_nom}=" _pel_debut)
    string(SUBSTRING "${_pel_variable}" ${_pel_debut} -1 _pel_valeur)
    set(ENV{${_pel_nom}} "${_pel_valeur}")
  endforeach()
  set(_pel_filtre)
  if(PEL_FILTRE)
    set(_pel_filtre "--gtest_filter=${PEL_FILTRE}")
  endif()
  # Listing the cases of a program built with the sanitizers can take long
  # on a loaded machine.
  execute_process(COMMAND "${PEL_PROGRAMME}" --gtest_list_tests ${_pel_filtre}
                  WORKING_DIRECTORY "${PEL_DOSSIER}"
                  TIMEOUT 120
                  OUTPUT_VARIABLE _pel_sortie
                  ERROR_VARIABLE _pel_erreurs
                  RESULT_VARIABLE _pel_resultat)
  if(NOT _pel_resultat EQUAL 0)
    message(FATAL_ERROR "${PEL_PROGRAMME} --gtest_list_tests: ${_pel_resultat}\n${_pel_sortie}\n${_pel_erreurs}")
  endif()

  # "Suite." then "  Case" lines, each perhaps followed by "  # the parameter".
  string(REPLACE ";" "" _pel_sortie "${_pel_sortie}")
  string(REPLACE "\n" ";" _pel_lignes "${_pel_sortie}")
  set(_pel_suites)
  set(_pel_suite)
  foreach(_pel_ligne IN LISTS _pel_lignes)
    string(REGEX REPLACE " +#.*" "" _pel_ligne "${_pel_ligne}")
    if(_pel_ligne MATCHES "^([^ ].*)\\.$")
      set(_pel_suite "${CMAKE_MATCH_1}")
      list(APPEND _pel_suites "${_pel_suite}")
      set(_pel_cas_${_pel_suite})
    elseif(_pel_ligne MATCHES "^  +([^ ]+)$" AND _pel_suite)
      list(APPEND _pel_cas_${_pel_suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT _pel_suites)
    message(FATAL_ERROR "${PEL_PROGRAMME} --gtest_list_tests ${_pel_filtre}: no case\n${_pel_sortie}")
  endif()

  set(_pel_script "")
  # The command the tests run through, each word a bracket argument.
  set(_pel_lanceur "")
  foreach(_pel_mot IN LISTS PEL_LANCEUR)
    string(APPEND _pel_lanceur "[==[${_pel_mot}]==] ")
  endforeach()
  set(_pel_tests "")
  foreach(_pel_suite IN LISTS _pel_suites)
    set(_pel_cas "${_pel_cas_${_pel_suite}}")
    list(LENGTH _pel_cas _pel_nombre)
    if(_pel_nombre EQUAL 0)
      continue()
    endif()
    # The shares: as many as needed, as even as can be.
    math(EXPR _pel_parts "(${_pel_nombre} + ${PEL_CAS_PAR_PROCESSUS} - 1) / ${PEL_CAS_PAR_PROCESSUS}")
    set(_pel_debut 0)
    foreach(_pel_k RANGE 1 ${_pel_parts})
      math(EXPR _pel_fin "${_pel_nombre} * ${_pel_k} / ${_pel_parts}")
      math(EXPR _pel_taille "${_pel_fin} - ${_pel_debut}")
      list(SUBLIST _pel_cas ${_pel_debut} ${_pel_taille} _pel_part)
      set(_pel_debut ${_pel_fin})
      list(TRANSFORM _pel_part PREPEND "${_pel_suite}.")
      list(JOIN _pel_part ":" _pel_filtre)
      if(_pel_parts EQUAL 1)
        set(_pel_nom "${PEL_PREFIXE}${PEL_GROUPE}/${_pel_suite}")
      else()
        set(_pel_nom "${PEL_PREFIXE}${PEL_GROUPE}/${_pel_suite}:${_pel_k}")
      endif()
      # A case that skips its check fails its test (a skip is no pass).
      string(APPEND _pel_script
        "add_test([==[${_pel_nom}]==] ${_pel_lanceur} [==[${PEL_PROGRAMME}]==] [==[--gtest_filter=${_pel_filtre}]==])\n"
        "set_tests_properties([==[${_pel_nom}]==] PROPERTIES WORKING_DIRECTORY [==[${PEL_DOSSIER}]==]"
        " ENVIRONMENT [==[${PEL_ENVIRONNEMENT}]==]"
        " FAIL_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
      string(APPEND _pel_tests "[==[${_pel_nom}]==] ${_pel_taille}\n")
    endforeach()
  endforeach()
  # The number of cases of each test, for the order of a first run.
  string(APPEND _pel_script "set(_pel_tailles\n${_pel_tests})\n")
  file(WRITE "${_pel_liste}" "${_pel_script}")
endif()

include("${_pel_liste}")

# Before ctest has kept the durations of a run, the tests with the most
# cases start first, so that none of them is left running alone at the end.
if(NOT EXISTS "${PEL_RACINE}/Testing/Temporary/CTestCostData.txt")
  set(_pel_nom)
  foreach(_pel_valeur IN LISTS _pel_tailles)
    if(NOT DEFINED _pel_nom)
      set(_pel_nom "${_pel_valeur}")
    else()
      set_tests_properties("${_pel_nom}" PROPERTIES COST ${_pel_valeur})
      unset(_pel_nom)
    endif()
  endforeach()
endif()
