# Debian keeps the programs of a game package in /usr/games: the package moves them there
# from bin/. They find their data the same way, ../share/tobrix from either folder.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${staged}/bin/*")
file(MAKE_DIRECTORY "${staged}/games")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${staged}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${staged}/bin")
# /usr/games is not on every user's PATH (root's, for one): the package's desktop entry names the
# program by its full path, as Debian's games do.
file(GLOB entries "${staged}/share/applications/*.desktop")
foreach(entry IN LISTS entries)
  file(READ "${entry}" text)
  string(REGEX REPLACE "\nExec=([^\n/]+)" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/\\1" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()
