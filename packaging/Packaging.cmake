# Installation layout and the Debian package.
#
# `cmake --install` puts the window program and the companion into bin/, the information file into
# share/titkositas/, the companion's message catalogues into share/locale/, and the desktop entry,
# metainfo, icons and the English and Hungarian man pages where desktops and man look for them. `cpack -G DEB` in the build folder wraps the same tree into titkositas_<version>_<arch>.deb.
# Included at the end of the top-level CMakeLists.txt, once every program target exists.

include(GNUInstallDirs)

set(TITKOSITAS_MAINTAINER "Titkositas maintainers <titkositas@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(_titkositas_pkg_src "${CMAKE_CURRENT_LIST_DIR}")
set(_titkositas_pkg_bin "${CMAKE_BINARY_DIR}/packaging")

# Paths that end up inside installed files must follow the prefix given at install time
# (`cmake --install --prefix`, or /usr when CPack stages the package), not the configured one,
# so those files are written by install-time code. Macros, not functions: file(INSTALL) records what
# it installs in a variable of the calling scope, from which the install manifest is written.
string(CONFIGURE [[
function(_titkositas_install_dir out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()
_titkositas_install_dir(_titkositas_datadir "@CMAKE_INSTALL_DATADIR@")
_titkositas_install_dir(_titkositas_mandir "@CMAKE_INSTALL_MANDIR@")
set(TITKOSITAS_DATA_DIR "${_titkositas_datadir}/titkositas")
set(TITKOSITAS_APP_ID "@TITKOSITAS_APP_ID@")
set(PROJECT_VERSION "@PROJECT_VERSION@")

# Debian keeps man pages gzipped; -n leaves name and time out, so the package is reproducible. A page
# in a language folder (hu/vigenere.1) goes to that language's folder of man (share/man/hu/man1).
macro(_titkositas_install_man page)
    configure_file("@_titkositas_pkg_src@/${page}" "@_titkositas_pkg_bin@/${page}" @ONLY)
    execute_process(COMMAND gzip -9 -n -c "@_titkositas_pkg_bin@/${page}"
                    OUTPUT_FILE "@_titkositas_pkg_bin@/${page}.gz" RESULT_VARIABLE _titkositas_rc)
    if(NOT _titkositas_rc EQUAL 0)
        message(FATAL_ERROR "gzip of the man page ${page} failed: ${_titkositas_rc}")
    endif()
    get_filename_component(_titkositas_language "${page}" DIRECTORY)
    if(_titkositas_language)
        set(_titkositas_section "${_titkositas_mandir}/${_titkositas_language}/man1")
    else()
        set(_titkositas_section "${_titkositas_mandir}/man1")
    endif()
    file(INSTALL DESTINATION "${_titkositas_section}" TYPE FILE FILES "@_titkositas_pkg_bin@/${page}.gz")
endmacro()
]] _titkositas_install_helper @ONLY)
install(CODE "${_titkositas_install_helper}")

if(TARGET vigenere)
    install(TARGETS vigenere RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    # The message catalogues, found from bin/ as ../share/locale (cli/Language.cpp).
    install(DIRECTORY "${VIGENERE_LOCALE_DIR}/" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}")
    install(CODE "_titkositas_install_man(vigenere.1)")
    install(CODE "_titkositas_install_man(hu/vigenere.1)")
endif()

# The browser edition's one page (scripts/web.sh builds it), for a classroom's web server to serve.
set(TITKOSITAS_WEB_PAGE "" CACHE FILEPATH "The built browser page to install (empty: none)")
if(TITKOSITAS_WEB_PAGE)
    install(FILES "${TITKOSITAS_WEB_PAGE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/titkositas/web")
endif()

if(TARGET titkositas)
    install(TARGETS titkositas RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    install(FILES "${PROJECT_SOURCE_DIR}/Zorvalin.inf" DESTINATION "${CMAKE_INSTALL_DATADIR}/titkositas")
    install(CODE "_titkositas_install_man(titkositas.1)")
    install(CODE "_titkositas_install_man(hu/titkositas.1)")

    # The program reads Zorvalin.inf from its current directory, so the desktop entry's Path= key
    # starts it in the folder where the file is installed.
    string(CONFIGURE [[
        configure_file("@_titkositas_pkg_src@/titkositas.desktop.in"
                       "@_titkositas_pkg_bin@/@TITKOSITAS_APP_ID@.desktop" @ONLY)
        file(INSTALL DESTINATION "${_titkositas_datadir}/applications" TYPE FILE
             FILES "@_titkositas_pkg_bin@/@TITKOSITAS_APP_ID@.desktop")
    ]] _titkositas_desktop_code @ONLY)
    install(CODE "${_titkositas_desktop_code}")

    configure_file("${_titkositas_pkg_src}/titkositas.metainfo.xml"
                   "${_titkositas_pkg_bin}/${TITKOSITAS_APP_ID}.metainfo.xml" @ONLY)
    install(FILES "${_titkositas_pkg_bin}/${TITKOSITAS_APP_ID}.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

    set(_titkositas_icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
    install(FILES "${_titkositas_pkg_src}/icons/titkositas.svg"
            DESTINATION "${_titkositas_icons}/scalable/apps" RENAME "${TITKOSITAS_APP_ID}.svg")
    file(GLOB _titkositas_png_dirs LIST_DIRECTORIES true RELATIVE "${_titkositas_pkg_src}/icons"
         "${_titkositas_pkg_src}/icons/*x*")
    foreach(_size IN LISTS _titkositas_png_dirs)
        install(FILES "${_titkositas_pkg_src}/icons/${_size}/titkositas.png"
                DESTINATION "${_titkositas_icons}/${_size}/apps" RENAME "${TITKOSITAS_APP_ID}.png")
    endforeach()
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "titkositas")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TITKOSITAS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vigenere cipher teaching tool with a Hungarian interface")
# Wrapped by hand: the control file wants lines under 80 columns; CPack indents them and marks the
# empty line as a paragraph break.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Titkositas lets students type or load a text, encode and decode it with a"
       "key over the Hungarian (70-letter) or English (52-letter) alphabet ring,"
       "save the result, and compare the letter frequencies of both texts in bar"
       "charts and sortable tables. Texts are Windows-1250 files."
       ""
       "The command-line companion vigenere applies the same cipher and letter"
       "counts to files in scripts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps adds the Qt and C++ runtime libraries the binaries link (Qt SVG and Print Support
# among them, for charts saved as SVG and pages printed); libqt6gui6 brings the X11
# platform plugin. What no library names is listed here: the fonts that stand in for the windows'
# Courier New and Book Antiqua, and Qt's Hungarian catalogue, which the window program loads for the
# texts of Qt's own dialogs and menus.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-urw-base35")
if(TITKOSITAS_GUI)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-translations-l10n")
endif()
include(CPack)
