# The sounds heard for real: the program's player plays into the null sink of
# a private PulseAudio server, which the script starts and always stops.
add_executable(heard_sounds ${CMAKE_CURRENT_SOURCE_DIR}/heard/heard_sounds.cpp)
target_link_libraries(heard_sounds PRIVATE kolvenda_testkit)
add_dependencies(heard_sounds resources)
add_test(NAME heard_sounds
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/heard/with-null-sink.sh $<TARGET_FILE:heard_sounds>)
set_tests_properties(heard_sounds PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
