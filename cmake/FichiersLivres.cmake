# The shipped files (messages, pictures, backgrounds, help, templates) go
# beside the program, with the list of their names, FichiersLivres.lst, from
# which the program copies what is missing into its own folder at its start.
#
#   pel_fichiers_livres(<target> <data folder> <folder beside the program>)
#
# adds <target> (built with ALL), after which the folder beside the program
# holds the data folder's files as they are: a file changed, added (whatever
# its date) or removed there is changed, added or removed beside the program
# at the next build, and the list follows. The dates of the files alone
# cannot tell that one was removed, nor that one came with an old date: the
# copy also depends on a file of the build folder holding the list of names,
# which CMake writes again, when a name comes or goes only, each time the
# build finds that the data folder's names changed (CONFIGURE_DEPENDS).
function(pel_fichiers_livres cible source destination)
  file(GLOB_RECURSE _noms CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
  list(SORT _noms)
  string(JOIN "\n" _texte ${_noms})
  set(_liste ${CMAKE_CURRENT_BINARY_DIR}/${cible}.noms)
  file(WRITE ${_liste}.tmp "${_texte}\n")
  file(COPY_FILE ${_liste}.tmp ${_liste} ONLY_IF_DIFFERENT)
  file(REMOVE ${_liste}.tmp)

  set(_copie ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CopieFichiersLivres.cmake)
  set(_temoin ${CMAKE_CURRENT_BINARY_DIR}/${cible}.temoin)
  list(TRANSFORM _noms PREPEND ${source}/ OUTPUT_VARIABLE _fichiers)
  add_custom_command(OUTPUT ${_temoin}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DNOMS=${_liste} -DDEST=${destination} -P ${_copie}
    COMMAND ${CMAKE_COMMAND} -E touch ${_temoin}
    DEPENDS ${_liste} ${_fichiers} ${_copie}
    COMMENT "Copie des fichiers livrés"
    VERBATIM)
  add_custom_target(${cible} ALL DEPENDS ${_temoin})
endfunction()
