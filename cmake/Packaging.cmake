# What a distribution needs beside the program: the software-centre description, the man
# page, the licence terms and the changelog, installed by `cmake --install` and packaged
# alike; and the Debian package of the installed tree, `cpack -G DEB` in the build folder.

set(TALVENOR_PACKAGE_MAINTAINER "Talvenor developers <talvenor@example.invalid>"
    CACHE STRING "The Debian package's maintainer and the changelog's author: a name and a mail address")
set(TALVENOR_HOMEPAGE_URL "https://talvenor.example.invalid/"
    CACHE STRING "The program's home page, named by the package and the software-centre description")
set(TALVENOR_SCREENSHOTS_URL "${TALVENOR_HOMEPAGE_URL}screenshots/"
    CACHE STRING "Where the README's pictures (docs/*.png) are published, ending in /")

configure_file(${PROJECT_SOURCE_DIR}/assets/talvenor.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/org.talvenor.talvenor.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.talvenor.talvenor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps man pages and changelogs compressed; gzip -n leaves the file's name and time
# out of the bytes, so every build compresses to the same.
find_program(TALVENOR_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog
               @ONLY)
set(talvenor_compressed)
foreach(source IN ITEMS "${PROJECT_SOURCE_DIR}/assets/talvenor.1"
                        "${PROJECT_BINARY_DIR}/packaging/changelog")
    get_filename_component(name "${source}" NAME)
    set(copy "${PROJECT_BINARY_DIR}/packaging/compressed/${name}")
    add_custom_command(OUTPUT "${copy}.gz"
                       COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
                       COMMAND ${TALVENOR_GZIP} -9 -n -f "${copy}"
                       DEPENDS "${source}" VERBATIM)
    list(APPEND talvenor_compressed "${copy}.gz")
endforeach()
add_custom_target(talvenor_compressed_docs ALL DEPENDS ${talvenor_compressed})
install(FILES "${PROJECT_BINARY_DIR}/packaging/compressed/talvenor.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's place for a package's papers, whatever CMAKE_INSTALL_DOCDIR says (it is named after
# the project, capital T and all).
install(FILES "${PROJECT_BINARY_DIR}/packaging/compressed/changelog.gz"
              "${PROJECT_SOURCE_DIR}/packaging/copyright"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talvenor)

set(CPACK_PACKAGE_NAME talvenor)
set(CPACK_PACKAGE_VENDOR "Talvenor")
set(CPACK_PACKAGE_CONTACT "${TALVENOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TALVENOR_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom roll call: draw a student of the class at random")
# Lines of the extended description stay under 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A teacher keeps one roster per class, opens a class, and the program draws a"
       "student at random with a short animation, shows the name and seat number, and"
       "can call the student up by voice. Class lists are imported from text files,"
       "CSV tables and Excel workbooks. The interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Maintainer scripts and files in the control archive rw-r--r-- or rwxr-xr-x, as dpkg-deb
# wants them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the binaries link come from dpkg-shlibdeps; Qt's Chinese texts for the
# standard dialogs and the fonts every name is drawn in are data, so they are named here: a
# Chinese font, and one with the rarest characters (𠮷 of CJK Extension B), which a fresh
# machine lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-wqy-microhei, fonts-hanazono")
# Read by cpack when it runs, not now: it dates the package by the last commit.
set(TALVENOR_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake")
include(CPack)
