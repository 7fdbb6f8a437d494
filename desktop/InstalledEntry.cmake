# Run by the installation, with KOLVENDA_PREFIX (the prefix, absolute),
# KOLVENDA_BINDIR, KOLVENDA_IDENTIFIER, KOLVENDA_TEMPLATE and KOLVENDA_ENTRY
# set: writes the desktop entry KOLVENDA_ENTRY from KOLVENDA_TEMPLATE for the
# program as installed now.
#
# The entry starts the program by its path: the prefix's bin is not on the
# PATH of a session begun before it existed, and the desktop ignores an
# entry whose program it cannot find. The path is known only now, from the
# prefix given to the installation (without DESTDIR, which a package's
# installation drops).
set(program "${KOLVENDA_PREFIX}/${KOLVENDA_BINDIR}/kolvenda")
# The path quoted as the Exec key wants it, whatever the prefix holds:
# within the quotes, " ` $ and \ take a backslash; then, as in every value
# of the file, each backslash is doubled, and a line break is written \n;
# % begins the key's field codes and is doubled.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${program}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\n" "\\n" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(KOLVENDA_EXEC "\"${exec}\"")
# A desktop looks for the program by the key's first word as it is written,
# before a %% becomes a %: GLib then drops the entry and KDE cannot start
# it. A path that holds % is started through the shell, which is found
# anywhere; the path is an argument of it, read whole at every launch.
if(program MATCHES "%")
  string(PREPEND KOLVENDA_EXEC [=[/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" ]=])
endif()
configure_file("${KOLVENDA_TEMPLATE}" "${KOLVENDA_ENTRY}" @ONLY)
