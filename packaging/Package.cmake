# The Debian package: what cpack builds from the install rules. The package always installs
# to /usr, whatever CMAKE_INSTALL_PREFIX a local `cmake --install` uses; the game finds its
# data relative to its executable, so the compiled-in prefix does not have to match.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lowlight)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lowlight developers")
set(CPACK_PACKAGE_CONTACT "Lowlight developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down stealth-tactics game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A squad of up to four sneaks through small block-built levels past patrolling\n\
guards with view cones, security cameras, laser gates and moving platforms.\n\
Members crouch, climb, knock out, shoot, throw smoke, make noise and hold guards\n\
at gunpoint.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) reads the libraries the binary links and names their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
