# One static library per subsystem folder; sources are picked up from the folder.
function(pel_library name folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/vide.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
