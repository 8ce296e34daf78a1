# A Debian package of the installed program: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME talvenor)
set(CPACK_PACKAGE_VENDOR "Talvenor")
set(CPACK_PACKAGE_CONTACT "Talvenor developers <talvenor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom roll call: draw a student of the class at random")
set(CPACK_PACKAGE_DESCRIPTION
    "A teacher keeps one roster per class, opens a class, and the program draws a student at "
    "random with a short animation, shows the name and seat number, and can call the student "
    "up by voice. The interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the binaries link come from dpkg-shlibdeps; Qt's Chinese texts for the
# standard dialogs are data, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
include(CPack)
