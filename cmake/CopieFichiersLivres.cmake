# Makes the folder beside the program hold the shipped files named in the
# list NOMS (paths relative to SOURCE, one a line): each copied when it
# differs, each file of the last copy that is no longer named removed (and
# its folders, once empty), and the list written as FichiersLivres.lst.
# Nothing else of the folder is touched: the program and its libraries are
# never named in the list.
# Usage: cmake -DSOURCE=<data folder> -DNOMS=<list file> -DDEST=<folder> -P CopieFichiersLivres.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${NOMS} _noms ENCODING UTF-8)
set(_lst ${DEST}/FichiersLivres.lst)
set(_anciens)
if(EXISTS ${_lst})
  file(STRINGS ${_lst} _anciens ENCODING UTF-8)
endif()

foreach(nom IN LISTS _noms)
  cmake_path(GET nom PARENT_PATH _dossier)
  file(MAKE_DIRECTORY ${DEST}/${_dossier})
  file(COPY_FILE ${SOURCE}/${nom} ${DEST}/${nom} ONLY_IF_DIFFERENT)
endforeach()

foreach(nom IN LISTS _anciens)
  # Only a name of the last copy, inside the folder.
  if(nom STREQUAL "" OR nom IN_LIST _noms OR IS_ABSOLUTE "${nom}" OR nom MATCHES "(^|/)\\.\\.(/|$)")
    continue()
  endif()
  file(REMOVE ${DEST}/${nom})
  cmake_path(GET nom PARENT_PATH _dossier)
  while(NOT _dossier STREQUAL "")
    file(GLOB _reste LIST_DIRECTORIES true ${DEST}/${_dossier}/* ${DEST}/${_dossier}/.*)
    if(_reste OR NOT IS_DIRECTORY ${DEST}/${_dossier})
      break()
    endif()
    file(REMOVE_RECURSE ${DEST}/${_dossier})
    cmake_path(GET _dossier PARENT_PATH _dossier)
  endwhile()
endforeach()

string(JOIN "\n" _texte ${_noms})
file(WRITE ${_lst}.tmp "${_texte}\n")
file(COPY_FILE ${_lst}.tmp ${_lst} ONLY_IF_DIFFERENT)
file(REMOVE ${_lst}.tmp)
