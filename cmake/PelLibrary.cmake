# One static library per folder of src/, linking only downwards:
#   core <- engine <- platform <- each screen folder.
#
# pel_library(<name> <folder> <what it links>...)
#
# A library's sources reach headers through an include root of its own that
# shows only its own folder and the folders of the libraries it links (each
# a symbolic link into src/). A header of a layer above, or of a sibling
# screen folder, is then simply not there: including one fails the build,
# and calling into one could not link anyway, since no library links upwards
# or sideways. Screens reach each other by name through platform/Ecrans.h.
function(pel_library name folder)
  set(_dossier ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${_dossier}/*.cpp ${_dossier}/*.h)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/vide.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC ${ARGN})

  # The folders this library may see: its own and those of what it links.
  set(_visibles ${folder})
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      get_target_property(_v ${dep} PEL_DOSSIERS_VISIBLES)
      if(_v)
        list(APPEND _visibles ${_v})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _visibles)
  set_target_properties(${name} PROPERTIES PEL_DOSSIERS_VISIBLES "${_visibles}")

  set(_racine ${CMAKE_BINARY_DIR}/couches/${name})
  file(REMOVE_RECURSE ${_racine})
  file(MAKE_DIRECTORY ${_racine})
  foreach(v ${_visibles})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${v} ${_racine}/${v} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${_racine})
endfunction()
