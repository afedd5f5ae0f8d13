# The manual pages, the copyright and the changelog, and the Debian package of everything
# installed (cpack -G DEB in the build folder).
include(GNUInstallDirs)
set(STRANDWISE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/strandwise)

# Debian wants these compressed, without a time stamp in the compressed file.
find_program(GZIP gzip REQUIRED)
function(strandwise_gzipped source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${GZIP} -9nc ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
endfunction()

set(packaged_docs)
foreach(page strandwise.1 strandwise-run.1)
    strandwise_gzipped(${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page}.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND packaged_docs ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man ${CMAKE_BINARY_DIR}/doc)
# strandwise-items(7): the help pages of the kinds of item, which the window shows too, in roff.
# Python is there wherever the tests are built; a build of the programs alone may go without it.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    file(GLOB ITEM_HELP_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/items/*.md)
    list(SORT ITEM_HELP_PAGES)
    # Dated by the last change of the pages, so that a build gives the same page whenever it runs.
    execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%cs -- docs/items
                    OUTPUT_VARIABLE STRANDWISE_MAN_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT STRANDWISE_MAN_DATE)
        string(TIMESTAMP STRANDWISE_MAN_DATE "%Y-%m-%d" UTC)
    endif()
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/strandwise-items.7
                       COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/md2man.py ${PROJECT_VERSION}
                               ${STRANDWISE_MAN_DATE} ${CMAKE_BINARY_DIR}/man/strandwise-items.7 ${ITEM_HELP_PAGES}
                       DEPENDS ${CMAKE_SOURCE_DIR}/scripts/md2man.py ${ITEM_HELP_PAGES} VERBATIM)
    strandwise_gzipped(${CMAKE_BINARY_DIR}/man/strandwise-items.7 ${CMAKE_BINARY_DIR}/man/strandwise-items.7.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/strandwise-items.7.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)
    list(APPEND packaged_docs ${CMAKE_BINARY_DIR}/man/strandwise-items.7.gz)
else()
    message(WARNING "python3 not found (scripts/setup.sh installs it): strandwise-items(7) is not made")
endif()
strandwise_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
list(APPEND packaged_docs ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_target(strandwise_docs ALL DEPENDS ${packaged_docs})
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz packaging/copyright DESTINATION ${STRANDWISE_DOCDIR})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME strandwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Strandwise authors")
set(CPACK_PACKAGE_CONTACT "Strandwise developers <strandwise@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "visual builder of text-processing pipelines")
# Lines of the package's long description, which Debian wants under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "\
Strandwise places small items on a workspace (constant texts, viewers,
files, the clipboard, pattern matching, string transforms and stream
operations), links them with drawn cords and runs the structure in passes.
Structures are saved as .stw files. strandwise-run runs them without a
window, for scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The databases that the MIME package and the desktop entry are registered in, xdg-mime, and the
# Wayland platform plugin, without which the window falls back to XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils, qt6-wayland")
include(CPack)
