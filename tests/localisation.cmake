# tst_localisation loads a real translation file, compiled here from its source.
find_program(KOLVENDA_LRELEASE NAMES lrelease lrelease-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
set(KOLVENDA_TEST_QM ${CMAKE_CURRENT_BINARY_DIR}/kolvenda_de.qm)
add_custom_command(OUTPUT ${KOLVENDA_TEST_QM}
    COMMAND ${KOLVENDA_LRELEASE} -silent ${CMAKE_CURRENT_SOURCE_DIR}/data/kolvenda_de.ts -qm ${KOLVENDA_TEST_QM}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/kolvenda_de.ts)
add_custom_target(tst_localisation_qm DEPENDS ${KOLVENDA_TEST_QM})
add_dependencies(tst_localisation tst_localisation_qm)
target_compile_definitions(tst_localisation PRIVATE KOLVENDA_TEST_QM="${KOLVENDA_TEST_QM}")
