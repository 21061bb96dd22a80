# brelvane-data's shared parts and its export kinds (included from app/CMakeLists.txt).
target_sources(brelvane-data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Accounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportKinds.cpp
)
# One file per export kind, ExportKind<Name>.cpp, each registering itself (see ExportKinds.h).
file(GLOB brelvane_export_kinds CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ExportKind*.cpp)
list(REMOVE_ITEM brelvane_export_kinds ${CMAKE_CURRENT_LIST_DIR}/ExportKinds.cpp)
target_sources(brelvane-data PRIVATE ${brelvane_export_kinds})
# Libraries the kinds read from.
target_link_libraries(brelvane-data PRIVATE storage shell nutrition energy)
