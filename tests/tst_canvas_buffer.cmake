# The buffer tests again on a screen of scale 2.
kolvenda_add_test(tst_canvas_buffer_x2 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_canvas_buffer.cpp
    ENVIRONMENT QT_SCALE_FACTOR=2)
