# Read by cpack once per format: which parts of the install each package
# holds. The Debian package alone carries the parts that serve Debian alone
# (the lintian overrides, the Debian changelog), and puts the zsh
# completion where Debian's zsh reads it.
set(project "${CPACK_VORNEL_BINARY_DIR};vornel")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${project};Unspecified;/;${project};debian;/;${project};zsh-debian;/")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${project};Unspecified;/;${project};zsh-elsewhere;/")
endif()
# CPack's RPM generator asks rpm whether it knows weak dependencies through
# RPM_EXECUTABLE, which it never sets itself (CMake 3.25), and otherwise
# drops Suggests.
if(CPACK_GENERATOR STREQUAL "RPM")
  find_program(RPM_EXECUTABLE rpm)
endif()
