# kolvenda_layer(<name> SOURCES <files…> LINKS <targets…>)
# A static library of one layer: its sources listed one by one, its headers
# found from src/, and the libraries below it that it may use.
function(kolvenda_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${KOLVENDA_SRC_DIR})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()
