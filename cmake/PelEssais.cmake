# The cases of a GoogleTest program as ctest tests, listed by the program
# itself when ctest starts (after each build of it).
#
# pel_essais(<target> [FILTRE <gtest filter>] [PREFIXE <name prefix>]
#            [ENVIRONNEMENT <VAR=value>...] [LANCEUR <command>...])
#
# LANCEUR: the command the tests run through (the program and its
# arguments after it), such as a script that starts a desktop for them; the
# cases are listed without it.
#
# Each test suite runs in one process (a suite of more than
# PEL_CAS_PAR_PROCESSUS cases in several, each with its share of them):
# starting a program built with the sanitizers costs about a second of
# processor, more than most cases take. The ctest test of a suite is named
# after the program's folder of tests/ and the suite
# (`<prefix><folder>/<suite>`, with `:<k>` after it for its k-th share);
# one case alone runs as `bin/tests_<folder> --gtest_filter=<suite>.<case>`.
set(PEL_CAS_PAR_PROCESSUS 20 CACHE STRING "Most cases of a test suite that one test process runs")

function(pel_essais cible)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "FILTRE;PREFIXE" "ENVIRONNEMENT;LANCEUR")
  get_property(_n DIRECTORY PROPERTY PEL_ESSAIS_NOMBRE)
  if(NOT _n)
    set(_n 0)
  endif()
  math(EXPR _n "${_n} + 1")
  set_property(DIRECTORY PROPERTY PEL_ESSAIS_NOMBRE ${_n})

  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${cible}_essais${_n}")
  string(REGEX REPLACE "^tests_" "" _groupe "${cible}")
  # Bracket arguments: the values may hold semicolons and quotes.
  file(GENERATE OUTPUT "${_base}_inclure.cmake" CONTENT
"set(PEL_PROGRAMME [==[$<TARGET_FILE:${cible}>]==])
set(PEL_CIBLE [==[${cible}]==])
set(PEL_GROUPE [==[${_groupe}]==])
set(PEL_FILTRE [==[${A_FILTRE}]==])
set(PEL_PREFIXE [==[${A_PREFIXE}]==])
set(PEL_ENVIRONNEMENT [==[${A_ENVIRONNEMENT}]==])
set(PEL_LANCEUR [==[${A_LANCEUR}]==])
set(PEL_DOSSIER [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(PEL_LISTE [==[${_base}]==])
set(PEL_INCLURE [==[${_base}_inclure.cmake]==])
set(PEL_RACINE [==[${CMAKE_BINARY_DIR}]==])
set(PEL_CAS_PAR_PROCESSUS [==[${PEL_CAS_PAR_PROCESSUS}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/PelEssaisListe.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_base}_inclure.cmake")
endfunction()
