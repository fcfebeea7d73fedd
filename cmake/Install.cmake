# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix besides the two programs (whose install() lines sit
# with their targets), and the Debian package that CPack makes from it (scripts/package).
include(GNUInstallDirs)

set(HEDGELOOM_APP_ID "io.hedgeloom.Hedgeloom")
# The date of the release named by project(VERSION); shown in the man page and the metainfo.
set(HEDGELOOM_RELEASE_DATE "2026-12-14")
# The same day as the Debian changelog writes it.
set(HEDGELOOM_RELEASE_DATE_RFC2822 "Mon, 14 Dec 2026 12:00:00 +0000")
# The package's contact. By default the packages address at the host of the product's web site
# (HEDGELOOM_SITE_URL), so a build for a real site gets a real address.
set(HEDGELOOM_PACKAGE_CONTACT ""
    CACHE STRING "Maintainer field of the Debian package (default: packages@ the site's host)")
if(HEDGELOOM_PACKAGE_CONTACT)
  set(HEDGELOOM_MAINTAINER "${HEDGELOOM_PACKAGE_CONTACT}")
else()
  string(REGEX REPLACE "^[A-Za-z][A-Za-z0-9+.-]*://([^/:?#@]+).*$" "\\1" _site_host
                       "${HEDGELOOM_SITE_URL}")
  set(HEDGELOOM_MAINTAINER "${HEDGELOOM_AUTHOR} <packages@${_site_host}>")
endif()

set(_data ${PROJECT_SOURCE_DIR}/data)

install(FILES ${_data}/${HEDGELOOM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${_data}/${HEDGELOOM_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${HEDGELOOM_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${HEDGELOOM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${_data}/icons/hedgeloom.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The licence: the Debian copyright file (it names the GPL text every Debian system has) and the
# full text beside it for other systems.
configure_file(${_data}/copyright.in ${PROJECT_BINARY_DIR}/data/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/copyright ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The PNG sizes are rendered from the SVG by scripts/icons and kept in the repository.
foreach(size 16 32 48 64 128 256)
  install(FILES ${_data}/icons/hicolor/${size}x${size}/hedgeloom.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# One page for both programs; hedgeloom-tty.6.gz is a link to it. Installed compressed, as man
# reads them and Debian wants them: gzip -n, so the same page always gives the same bytes.
configure_file(${_data}/man/hedgeloom.6.in ${PROJECT_BINARY_DIR}/data/man/hedgeloom.6 @ONLY)
set(_man ${PROJECT_BINARY_DIR}/data/man)
add_custom_command(OUTPUT ${_man}/hedgeloom.6.gz
                   COMMAND gzip -9nc hedgeloom.6 > hedgeloom.6.gz
                   DEPENDS ${_man}/hedgeloom.6
                   WORKING_DIRECTORY ${_man}
                   VERBATIM)
file(CREATE_LINK hedgeloom.6.gz ${_man}/hedgeloom-tty.6.gz SYMBOLIC)
# The changelog Debian asks of a package of its own making, compressed the same way.
configure_file(${_data}/changelog.in ${PROJECT_BINARY_DIR}/data/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/changelog.gz
                   COMMAND gzip -9nc changelog > changelog.gz
                   DEPENDS ${PROJECT_BINARY_DIR}/data/changelog
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/data
                   VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS ${_man}/hedgeloom.6.gz
                                              ${PROJECT_BINARY_DIR}/data/changelog.gz)
install(FILES ${_man}/hedgeloom.6.gz ${_man}/hedgeloom-tty.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/data/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The install tree of this build, checked by the same script as the Debian package's.
if(HEDGELOOM_BUILD_TESTS)
  add_test(NAME install_tree
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-install --install ${PROJECT_BINARY_DIR}
                   --version ${PROJECT_VERSION})
  # Reported as not run, rather than failed, while the programs are not built yet.
  set_tests_properties(install_tree PROPERTIES REQUIRED_FILES
                       "$<TARGET_FILE:hedgeloom>;$<TARGET_FILE:hedgeloom-tty>")
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hedgeloom)
set(CPACK_PACKAGE_VENDOR "${HEDGELOOM_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${HEDGELOOM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle gardening and cooking game dressed as a terminal")
# The extended description as Debian writes it: CPack puts the summary on the first line, indents
# every line of this by one space and turns an empty line into " ."; lines stay within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hedgeloom is a real-time idle game for the Linux desktop. A small
borderless window that looks like a developer's terminal shows a prompt, a
scroll-back log and five tabs. Crops grow by the wall clock; plant, water,
harvest, sell, cook dishes and serve the customers at the kitchen counter by
typing commands or clicking the panels.

hedgeloom-tty plays the same game on the same save file in a text terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HEDGELOOM_MAINTAINER}")
# Debian's games live in /usr/games: scripts/package installs the programs there
# (CMAKE_INSTALL_BINDIR=games), a plain install keeps bin.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HEDGELOOM_SITE_URL}")
# Qt's Wayland plugin: without it the window runs through XWayland on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# The fonts are looked up by family name at run time, so no library links them.
set(_fonts "fonts-jetbrains-mono, fonts-noto-color-emoji")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # The library packages (Qt 6 Core, Gui, Widgets, Network, fontconfig, libedit, the C++
  # runtime) with their versions, as dpkg-shlibdeps finds them from what the programs link.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The window reads Qt's own repaint bookkeeping through its private headers: the Qt of the
  # build, exactly.
  find_package(Qt6 REQUIRED COMPONENTS Core)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-abi (= ${Qt6Core_VERSION}), ${_fonts}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libfontconfig1, libedit2, libstdc++6, libc6, ${_fonts}")
endif()
include(CPack)
