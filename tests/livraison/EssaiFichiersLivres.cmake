# A project of shipped files only, built by the program's rule; its data
# folder is changed between builds (a file changed, one removed, one added
# with an old date, a whole folder removed) and what lies beside the
# "program" is checked after each build.
# Usage: cmake -DREGLE=<cmake/FichiersLivres.cmake> -DTRAVAIL=<scratch folder> -P EssaiFichiersLivres.cmake
cmake_minimum_required(VERSION 3.25)

function(ecrire chemin contenu)
  file(WRITE ${chemin} "${contenu}")
endfunction()

function(construire generateur projet sortie)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${projet}/construction
                  RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE o)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${generateur} : la construction échoue\n${o}")
  endif()
  set(${sortie} "${o}" PARENT_SCOPE)
endfunction()

# The folder beside the program holds exactly `attendus` (with their
# contents), the list names them, and the program is still there.
function(verifier generateur projet etape)
  set(bin ${projet}/construction/bin)
  set(attendus ${ARGN})
  set(noms)
  foreach(paire IN LISTS attendus)
    string(REPLACE "=" ";" paire "${paire}")
    list(GET paire 0 nom)
    list(GET paire 1 contenu)
    list(APPEND noms ${nom})
    if(NOT EXISTS ${bin}/${nom})
      message(FATAL_ERROR "${generateur}, ${etape} : ${nom} manque à côté du programme")
    endif()
    file(READ ${bin}/${nom} lu)
    if(NOT lu STREQUAL contenu)
      message(FATAL_ERROR "${generateur}, ${etape} : ${nom} tient « ${lu} » au lieu de « ${contenu} »")
    endif()
  endforeach()
  list(APPEND noms FichiersLivres.lst programme)
  file(GLOB_RECURSE presents LIST_DIRECTORIES true RELATIVE ${bin} ${bin}/*)
  foreach(p IN LISTS presents)
    if(IS_DIRECTORY ${bin}/${p})
      file(GLOB contenu ${bin}/${p}/*)
      if(NOT contenu)
        message(FATAL_ERROR "${generateur}, ${etape} : le dossier vide ${p} est resté")
      endif()
    elseif(NOT p IN_LIST noms)
      message(FATAL_ERROR "${generateur}, ${etape} : ${p} est resté à côté du programme")
    endif()
  endforeach()
  if(NOT EXISTS ${bin}/programme)
    message(FATAL_ERROR "${generateur}, ${etape} : la copie a retiré le programme")
  endif()
  list(REMOVE_ITEM noms FichiersLivres.lst programme)
  list(SORT noms)
  string(JOIN "\n" liste ${noms})
  file(READ ${bin}/FichiersLivres.lst lst)
  if(NOT lst STREQUAL "${liste}\n")
    message(FATAL_ERROR "${generateur}, ${etape} : FichiersLivres.lst tient\n${lst}\nau lieu de\n${liste}")
  endif()
endfunction()

foreach(generateur "Unix Makefiles" "Ninja")
  string(REPLACE " " "_" dossier "${generateur}")
  set(projet ${TRAVAIL}/${dossier})
  file(REMOVE_RECURSE ${projet})
  set(data ${projet}/data)
  ecrire(${projet}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Essai LANGUAGES NONE)
include(${REGLE})
pel_fichiers_livres(livres \${CMAKE_SOURCE_DIR}/data \${CMAKE_BINARY_DIR}/bin)
")
  ecrire(${data}/messages.txt "textes")
  ecrire(${data}/help/1.html "aide 1")
  ecrire(${data}/help/2.html "aide 2")
  ecrire(${data}/images/main.ico "image")
  # What the build puts beside the files, which the copy leaves alone.
  ecrire(${projet}/construction/bin/programme "exécutable")

  execute_process(COMMAND ${CMAKE_COMMAND} -S ${projet} -B ${projet}/construction -G ${generateur}
                  RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE o)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${generateur} : la configuration échoue\n${o}")
  endif()
  construire(${generateur} ${projet} o)
  verifier(${generateur} ${projet} "première construction"
           messages.txt=textes help/1.html=aide\ 1 help/2.html=aide\ 2 images/main.ico=image)

  # Nothing changed: nothing copied.
  construire(${generateur} ${projet} o)
  if(o MATCHES "Copie des fichiers livrés")
    message(FATAL_ERROR "${generateur} : la copie repasse sans changement\n${o}")
  endif()

  # A file changed, one removed.
  ecrire(${data}/messages.txt "textes corrigés")
  file(REMOVE ${data}/help/2.html)
  construire(${generateur} ${projet} o)
  verifier(${generateur} ${projet} "un fichier changé, un autre retiré"
           messages.txt=textes\ corrigés help/1.html=aide\ 1 images/main.ico=image)

  # A file added with a date older than the last copy.
  ecrire(${data}/help/3.html "aide 3")
  execute_process(COMMAND touch -d "2001-01-01 00:00:00" ${data}/help/3.html RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "touch -d n'a pas daté le fichier")
  endif()
  construire(${generateur} ${projet} o)
  verifier(${generateur} ${projet} "un fichier ajouté avec une date ancienne"
           messages.txt=textes\ corrigés help/1.html=aide\ 1 help/3.html=aide\ 3 images/main.ico=image)

  # A whole folder removed: its files and the folder go.
  file(REMOVE_RECURSE ${data}/images)
  construire(${generateur} ${projet} o)
  verifier(${generateur} ${projet} "un dossier retiré"
           messages.txt=textes\ corrigés help/1.html=aide\ 1 help/3.html=aide\ 3)
endforeach()
