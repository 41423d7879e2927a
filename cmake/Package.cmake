# Installing the shared engine and game of a sanitized build beside the programs that link them.
if(VELOCITRA_SHARED_LIBS)
  install(TARGETS engine game LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velocitra)
endif()

# cpack -G DEB: a Debian package whose library dependencies dpkg-shlibdeps reads off the
# programs; the font and the GL drivers are loaded at run time, so they are named here.
set(CPACK_PACKAGE_NAME velocitra)
set(CPACK_PACKAGE_VENDOR "Velocitra")
set(CPACK_PACKAGE_CONTACT "Velocitra developers <velocitra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D endless-highway traffic-racing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Four-lane traffic on highway, desert and city tracks, career missions, endless, time-attack and free-ride modes, a garage and one-against-one online races through the bundled room server.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
