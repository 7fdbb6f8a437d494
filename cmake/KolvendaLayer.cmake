# kolvenda_layer(<name> SOURCES <files…> LINKS <targets…>)
# A static library of one layer: its sources listed one by one, its headers
# found from src/, and the libraries below it that it may use.
function(kolvenda_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${KOLVENDA_SRC_DIR})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

# kolvenda_module(<name> FILE <file name> FOR <layer> DEFINE <macro>
#                 SOURCES <files…> LINKS <targets…>)
# A module: a library of its own that the layer <layer> loads when it is
# first needed (src/support/Modules.h), so that what it links is not mapped
# at every start. It lies beside the programs in the build tree and in the
# installation's library folder; <layer> knows its file name as <macro> and
# is built after it.
function(kolvenda_module name)
  cmake_parse_arguments(M "" "FILE;FOR;DEFINE" "SOURCES;LINKS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" OUTPUT_NAME ${M_FILE} LIBRARY_OUTPUT_DIRECTORY ${KOLVENDA_BIN_DIR})
  target_include_directories(${name} PRIVATE ${KOLVENDA_SRC_DIR})
  target_link_libraries(${name} PRIVATE ${M_LINKS})
  add_dependencies(${M_FOR} ${name})
  target_compile_definitions(${M_FOR} PRIVATE ${M_DEFINE}="$<TARGET_FILE_NAME:${name}>")
  install(TARGETS ${name} LIBRARY DESTINATION ${KOLVENDA_INSTALL_MODULES_DIR})
endfunction()
