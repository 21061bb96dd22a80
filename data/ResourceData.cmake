# rs.dat (the numbered interface strings) and Help.dat (the help topics), built by
# brelvane-data from strings.tsv and help/N.html. String 10 is the project's version.
file(GLOB BRELVANE_HELP_TOPICS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/*.html)

add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/data/rs.dat
  COMMAND brelvane-data strings ${CMAKE_CURRENT_SOURCE_DIR}/strings.tsv ${PROJECT_BINARY_DIR}/data/rs.dat
          --version ${PROJECT_VERSION}
  DEPENDS brelvane-data ${CMAKE_CURRENT_SOURCE_DIR}/strings.tsv
  COMMENT "Building the strings file rs.dat"
  VERBATIM)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/data/Help.dat
  COMMAND brelvane-data help ${CMAKE_CURRENT_SOURCE_DIR}/help ${PROJECT_BINARY_DIR}/data/Help.dat
  DEPENDS brelvane-data ${BRELVANE_HELP_TOPICS}
  COMMENT "Building the help file Help.dat"
  VERBATIM)
add_custom_target(shipped_strings DEPENDS ${PROJECT_BINARY_DIR}/data/rs.dat)
add_custom_target(shipped_help DEPENDS ${PROJECT_BINARY_DIR}/data/Help.dat)
add_dependencies(shipped_data shipped_strings shipped_help)
