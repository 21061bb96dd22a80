# Installing like any desktop program: manual pages, bash completion, and `cpack -G DEB` in the
# build folder making brelvane_<version>-<revision>_<arch>.deb.
include(GNUInstallDirs)

set(BRELVANE_PACKAGE_CONTACT "Brelvane maintainers <maintainers@brelvane.invalid>"
    CACHE STRING "Who the Debian package names as its maintainer")
# The day of the newest release, for the manual pages and the Debian changelog.
set(BRELVANE_RELEASE_DATE 2026-12-13)
set(resources ${PROJECT_SOURCE_DIR}/app/resources)
find_program(BRELVANE_GZIP gzip REQUIRED)

# Manual pages, made from brelvane-data's own help whenever the tool changes.
set(man_pages "")
foreach(page brelvane brelvane-data)
  set(page_file ${PROJECT_BINARY_DIR}/man/${page}.1)
  add_custom_command(
    OUTPUT ${page_file}.gz
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:brelvane-data> -DTEMPLATE=${resources}/man/${page}.1.in
            -DOUTPUT=${page_file} -DVERSION=${PROJECT_VERSION} -DDATE=${BRELVANE_RELEASE_DATE}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    # -n: no name or time stamp inside, so the same page makes the same file.
    COMMAND ${BRELVANE_GZIP} -9nf ${page_file}
    DEPENDS brelvane-data ${resources}/man/${page}.1.in ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page ${page}(1)"
    VERBATIM)
  list(APPEND man_pages ${page_file}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${resources}/brelvane-data.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME brelvane-data)

# Debian's documentation files: the copyright in its machine-readable form and the changelog,
# whose newest entry must be this version's.
set(BRELVANE_DEBIAN_REVISION 1)
set(changelog ${resources}/debian/changelog)
file(STRINGS ${changelog} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^brelvane \\(${PROJECT_VERSION}-${BRELVANE_DEBIAN_REVISION}\\) ")
  message(FATAL_ERROR "${changelog} starts with \"${newest}\": add an entry for ${PROJECT_VERSION}-${BRELVANE_DEBIAN_REVISION}")
endif()
set(doc ${PROJECT_BINARY_DIR}/debian-doc)
add_custom_command(
  OUTPUT ${doc}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${changelog} ${doc}/changelog.Debian
  COMMAND ${BRELVANE_GZIP} -9nf ${doc}/changelog.Debian
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${doc}/changelog.Debian.gz)
install(FILES ${resources}/debian/copyright ${doc}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brelvane)

# Everything the package holds, built before cpack packs it (scripts/dev package, the package test).
add_custom_target(package_contents DEPENDS brelvane brelvane-data shipped_data man_pages debian_changelog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BRELVANE_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BRELVANE_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRELVANE_PUBLISH_URL})
# The libraries the programs link, as dpkg-shlibdeps finds them: never a list kept by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(READ ${resources}/debian/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
include(CPack)
