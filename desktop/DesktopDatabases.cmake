# Run by the installation, with KOLVENDA_PREFIX (the prefix, absolute) and
# KOLVENDA_DATADIR set: brings the desktop's databases up to date with what
# was installed, so that the document type and the program that opens it
# are known at once, without a new login. A package's installation
# (DESTDIR) leaves this to the system, which does it where the package is
# unpacked. A tool that is missing has no database to keep; the icon cache
# is only updated where there is one: the desktop reads the icons
# themselves without it, while a stale one hides them.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(share "${KOLVENDA_PREFIX}/${KOLVENDA_DATADIR}")

# update_database(<tool> <folder> [<options>…])
function(update_database tool folder)
  find_program(found ${tool} NO_CACHE)
  if(NOT found)
    return()
  endif()
  message(STATUS "Updating: ${folder}")
  execute_process(COMMAND ${found} ${ARGN} "${folder}" RESULT_VARIABLE failure)
  if(failure)
    message(WARNING "${tool} failed on ${folder}")
  endif()
endfunction()
update_database(update-mime-database "${share}/mime")
update_database(update-desktop-database "${share}/applications" -q)
if(EXISTS "${share}/icons/hicolor/icon-theme.cache")
  update_database(gtk-update-icon-cache "${share}/icons/hicolor" -q -t -f)
endif()
