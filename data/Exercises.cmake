# The exercise dictionary GDDB.DAT, built by brelvane-data from exercises/classifications.tsv
# and exercises/exercises.tsv; installed beside the program, copied into new installations.
set(BRELVANE_EXERCISE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/exercises/classifications.tsv
                              ${CMAKE_CURRENT_SOURCE_DIR}/exercises/exercises.tsv)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/data/GDDB.DAT
  COMMAND brelvane-data exercises --output ${PROJECT_BINARY_DIR}/data/GDDB.DAT ${CMAKE_CURRENT_SOURCE_DIR}/exercises
  DEPENDS brelvane-data ${BRELVANE_EXERCISE_SOURCES}
  COMMENT "Building the exercise dictionary GDDB.DAT"
  VERBATIM)
add_custom_target(shipped_exercises DEPENDS ${PROJECT_BINARY_DIR}/data/GDDB.DAT)
add_dependencies(shipped_data shipped_exercises)
install(FILES ${PROJECT_BINARY_DIR}/data/GDDB.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/brelvane)
