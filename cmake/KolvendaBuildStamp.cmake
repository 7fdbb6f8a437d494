# kolvenda_build_stamp(<header> [EPOCH <seconds>])
#
# Writes <header>, defining KOLVENDA_BUILD_STAMP: the date, time and zone of
# the build in UTC, joined by no-break spaces, "2023-11-14\u00a022:13\u00a0UTC".
# The moment is now, or SOURCE_DATE_EPOCH when it is set, or EPOCH when it is
# given (a build whose stamp is known beforehand). The header is rewritten
# only when the stamp changes: as a compile definition the stamp would
# recompile every file at every configure.
function(kolvenda_build_stamp header)
  cmake_parse_arguments(S "" "EPOCH" "" ${ARGN})
  if(DEFINED S_EPOCH)
    # string(TIMESTAMP) reads the moment from the environment only; the
    # environment is given back as it was.
    set(had_epoch FALSE)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
      set(had_epoch TRUE)
      set(outer_epoch "$ENV{SOURCE_DATE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${S_EPOCH}")
  endif()
  string(TIMESTAMP stamp "%Y-%m-%d %H:%M UTC" UTC)
  if(DEFINED S_EPOCH)
    if(had_epoch)
      set(ENV{SOURCE_DATE_EPOCH} "${outer_epoch}")
    else()
      unset(ENV{SOURCE_DATE_EPOCH})
    endif()
  endif()
  string(REPLACE " " "\\u00a0" stamp "${stamp}")
  file(CONFIGURE OUTPUT ${header} CONTENT
"#pragma once
// Made by CMake at configure time: when the program was built.
#define KOLVENDA_BUILD_STAMP \"${stamp}\"
")
endfunction()
