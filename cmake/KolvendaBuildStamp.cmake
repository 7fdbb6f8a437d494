# kolvenda_build_stamp(<header> TARGET <name> SOURCES <files…>)
# kolvenda_build_stamp(<header> EPOCH <seconds>)
#
# Writes <header>, defining KOLVENDA_BUILD_STAMP: the date, time and zone of
# the build in UTC, joined by no-break spaces, "2023-11-14\u00a022:13\u00a0UTC".
#
# With TARGET, the build writes it, through the target <name>, whenever one
# of <files…> has changed since it was last written: the stamp is the time
# of the first build after the sources' last change, now or
# SOURCE_DATE_EPOCH when the build sets it. A build with nothing changed then
# compiles and links nothing, however late it comes; a stamp taken at
# configure time moved at every configure, and the program was built again
# each time. What includes the header depends on <name>.
#
# With EPOCH, the stamp of a build made at that moment, known beforehand:
# written at configure time.
#
# Either way the header is rewritten only when its text changes.
if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DHEADER=<header> -P KolvendaBuildStamp.cmake
  string(TIMESTAMP stamp "%Y-%m-%d %H:%M UTC" UTC)
  string(REPLACE " " "\\u00a0" stamp "${stamp}")
  file(CONFIGURE OUTPUT ${HEADER} CONTENT
"#pragma once
// When the program was built (cmake/KolvendaBuildStamp.cmake).
#define KOLVENDA_BUILD_STAMP \"${stamp}\"
")
  return()
endif()

function(kolvenda_build_stamp header)
  cmake_parse_arguments(S "" "TARGET;EPOCH" "SOURCES" ${ARGN})
  set(write ${CMAKE_COMMAND} -DHEADER=${header} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  if(DEFINED S_EPOCH)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${S_EPOCH} ${write} COMMAND_ERROR_IS_FATAL ANY)
    return()
  endif()
  # The header changes only with its text, once a minute at most: the build
  # knows it was made by a file of its own, touched each time.
  add_custom_command(OUTPUT ${header}.made BYPRODUCTS ${header}
    COMMAND ${write}
    COMMAND ${CMAKE_COMMAND} -E touch ${header}.made
    DEPENDS ${S_SOURCES} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Stamping the build"
    VERBATIM)
  add_custom_target(${S_TARGET} DEPENDS ${header}.made)
endfunction()
