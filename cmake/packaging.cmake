# Packages made by `cpack` in the build tree:
#   cpack -G DEB   vornel_<version>_<arch>.deb
#   cpack -G RPM   vornel-<version>-1.<arch>.rpm
#   cpack -G TGZ   vornel-<version>-<arch>-linux.tar.gz
# Files installed with COMPONENT debian (the lintian overrides and the
# Debian changelog) go into the Debian package alone.

# The release's name for the target (a cross toolchain file sets it).
if(NOT VORNEL_ARCH)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|AMD64)$")
    set(VORNEL_ARCH x86_64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(VORNEL_ARCH aarch64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
    set(VORNEL_ARCH i686)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
    set(VORNEL_ARCH armhf)
  else()
    set(VORNEL_ARCH ${CMAKE_SYSTEM_PROCESSOR})
  endif()
endif()
# Each package format's name for it, from the one list of the release's
# architectures; another keeps its own name in both.
set(deb_arch ${VORNEL_ARCH})
set(rpm_arch ${VORNEL_ARCH})
file(STRINGS ${PROJECT_SOURCE_DIR}/tools/architectures architectures REGEX "^[^#]")
foreach(line IN LISTS architectures)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(GET fields 0 name)
  if(name STREQUAL VORNEL_ARCH)
    list(GET fields 2 deb_arch)
    list(GET fields 3 rpm_arch)
  endif()
endforeach()
# Where no RPM distribution runs, a package made by hand keeps the name.
if(rpm_arch STREQUAL "-")
  set(rpm_arch ${VORNEL_ARCH})
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/tools/architectures)

# The packages' description, here alone, in words every spelling check
# passes ("subdirectory" is not one of them).
set(description "vornel lists one directory as a table: each entry's mode, name, size and
modification date and, for every directory in it that holds a git repository,
a one-phrase summary of what git status --porcelain reports there. It is made
to be run constantly in folders full of projects: it answers at once, shows
every file name exactly as stored, and never hides a failure.")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The vornel authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list a directory with the git status of each repository in it")
set(CPACK_PACKAGE_DESCRIPTION "${description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SYSTEM_NAME ${VORNEL_ARCH}-linux)
set(CPACK_PACKAGE_CONTACT "${VORNEL_MAINTAINER}")
# Chooses, per format, which parts are packed (see packaging_per_format.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packaging_per_format.cmake)
set(CPACK_VORNEL_BINARY_DIR ${PROJECT_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A static vornel loads no library: nothing to depend on.
if(NOT VORNEL_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Any directory can be listed without git; only repositories need it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS git)
# Without it, bash completes the operand with files as well as directories.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${rpm_arch})
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
# RPM's summaries start with a capital, Debian's do not.
set(CPACK_RPM_PACKAGE_SUMMARY "List a directory with the git status of each repository in it")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${description}")
# As the Debian package: git recommended, bash-completion suggested. CPack
# has no variable for Recommends, so it follows Suggests on its own line.
set(CPACK_RPM_PACKAGE_SUGGESTS "bash-completion\nRecommends: git")
set(CPACK_RPM_COMPRESSION_TYPE xz)
# A static vornel needs nothing, not even the dynamic loader that rpm would
# read into a static-pie binary's requirements.
if(VORNEL_STATIC)
  set(CPACK_RPM_PACKAGE_AUTOREQ OFF)
endif()
# No /usr/lib/.build-id links, which would make the package own that tree.
# Nothing done to the files once installed but for their times: the binary
# is stripped already, by the target's own strip, and the host's strip
# cannot read a foreign one and would rewrite a native one, which must stay
# the release's own bytes. With SOURCE_DATE_EPOCH set, every file takes that
# time and the package its build time, so that a release is made again byte
# for byte from any clone (rpm's own clamping leaves older files as they are).
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none
%define packager ${VORNEL_MAINTAINER}
%define __os_install_post [ -z $SOURCE_DATE_EPOCH ] || find '%{buildroot}' -exec touch -h -d @$SOURCE_DATE_EPOCH {} +
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1")
# The directories other packages own; the package claims only its own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/doc
    /usr/share/bash-completion /usr/share/bash-completion/completions
    /usr/share/zsh /usr/share/zsh/site-functions
    /usr/share/fish /usr/share/fish/vendor_completions.d)
set(rpm_changelog ${PROJECT_BINARY_DIR}/rpm-changelog)
execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md
                        -DOUTPUT=${rpm_changelog} -DMAINTAINER=${VORNEL_MAINTAINER} -DFORMAT=rpm
                        -P ${PROJECT_SOURCE_DIR}/doc/changelog.cmake
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make the RPM changelog from CHANGELOG.md")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(CPACK_RPM_CHANGELOG_FILE ${rpm_changelog})

include(CPack)
