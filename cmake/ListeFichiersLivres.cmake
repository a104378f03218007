# Writes the list of shipped files (paths relative to the data folder, one a
# line) that start-up copies into the program folder when they are missing.
# Usage: cmake -DSOURCE=<data folder> -DDEST=<list file> -P ListeFichiersLivres.cmake
file(GLOB_RECURSE _fichiers RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT _fichiers)
string(JOIN "\n" _texte ${_fichiers})
file(WRITE ${DEST} "${_texte}\n")
