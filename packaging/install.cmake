# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Install rules and the Debian package. Included last by the top-level CMakeLists.txt.
include(GNUInstallDirs)
if(WIN32)
    # A Windows program keeps everything in its own folder: hirei.exe at the top, Qt beside it.
    set(CMAKE_INSTALL_BINDIR .)
endif()

install(TARGETS hirei RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/deploy.cmake)
elseif(WIN32)
    # Windows has no Qt of its own: windeployqt puts the Qt libraries, plugins and translations
    # beside the program. Qt 6.5 renamed the argument that returns the script.
    if(Qt6_VERSION VERSION_LESS 6.5)
        qt_generate_deploy_app_script(TARGET hirei FILENAME_VARIABLE hirei_deploy_script)
    else()
        qt_generate_deploy_app_script(TARGET hirei OUTPUT_SCRIPT hirei_deploy_script)
    endif()
    install(SCRIPT ${hirei_deploy_script})
endif()

if(WIN32)
    # The package ships Qt and the compiler's runtime beside the game: what is under which licence,
    # where Qt's source is, and the licence texts, all beside hirei.exe.
    set(hirei_windows ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows)
    install(FILES ${hirei_windows}/THIRD-PARTY-NOTICES.txt DESTINATION .)
    # What a teacher reads: the Windows parts of README.ja.md as a text for Notepad, one for the
    # installed copy and one for the zip. The folder installed here is the zip's; the installer
    # takes the other text (scripts/windows-build).
    find_program(AWK NAMES gawk mawk awk REQUIRED)
    set(hirei_readme ${CMAKE_CURRENT_SOURCE_DIR}/README.ja.md)
    set(hirei_teacher_texts)
    foreach(package setup zip)
        set(text ${CMAKE_CURRENT_BINARY_DIR}/teacher-text/${package}/はじめにお読みください.txt)
        add_custom_command(OUTPUT ${text}
                           COMMAND ${CMAKE_COMMAND} -E make_directory teacher-text/${package}
                           COMMAND ${AWK} -v package=${package} -v out=${text}
                                   -f ${hirei_windows}/teacher-text.awk ${hirei_readme}
                           DEPENDS ${hirei_readme} ${hirei_windows}/teacher-text.awk
                           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                           VERBATIM)
        list(APPEND hirei_teacher_texts ${text})
    endforeach()
    add_custom_target(hirei_teacher_texts ALL DEPENDS ${hirei_teacher_texts})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/teacher-text/zip/はじめにお読みください.txt DESTINATION .)
    install(DIRECTORY ${hirei_windows}/LICENSES/ DESTINATION LICENSES)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSES/MIT.txt DESTINATION LICENSES)
endif()

if(UNIX AND NOT APPLE)
    # Qt and everything else come from the system's own library folders.
    set_target_properties(hirei PROPERTIES INSTALL_RPATH "")
    set(hirei_packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
    # The files that name the version take it from project(), as the package itself does.
    set(hirei_versioned ${CMAKE_CURRENT_BINARY_DIR}/packaging)
    foreach(file io.github.hirei.hirei.metainfo.xml debian/changelog hirei.1)
        configure_file(${hirei_packaging}/${file}.in ${hirei_versioned}/${file} @ONLY)
    endforeach()
    # The mark of an installed copy (platform/installedcopy.h): the Best 5 go to each user's folder.
    install(FILES ${hirei_packaging}/installed DESTINATION ${CMAKE_INSTALL_DATADIR}/hirei)
    install(FILES ${hirei_packaging}/io.github.hirei.hirei.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${hirei_versioned}/io.github.hirei.hirei.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The icon is drawn once, as SVG; the fixed sizes that menus and docks ask for first are
    # rendered from it at build time.
    set(hirei_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${hirei_packaging}/hirei.svg DESTINATION ${hirei_icons}/scalable/apps)
    find_program(RSVG_CONVERT rsvg-convert)
    if(RSVG_CONVERT)
        set(hirei_pngs)
        foreach(size 16 22 24 32 48 64 128 256)
            set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/hirei.png)
            add_custom_command(OUTPUT ${png}
                               COMMAND ${CMAKE_COMMAND} -E make_directory icons/${size}x${size}
                               COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                                       ${hirei_packaging}/hirei.svg
                               DEPENDS ${hirei_packaging}/hirei.svg
                               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                               VERBATIM)
            install(FILES ${png} DESTINATION ${hirei_icons}/${size}x${size}/apps)
            list(APPEND hirei_pngs ${png})
        endforeach()
        add_custom_target(hirei_icons ALL DEPENDS ${hirei_pngs})
    else()
        message(STATUS "rsvg-convert not found: only the SVG icon is installed")
    endif()

    # What Debian asks of every package: the copyright file, the changelog and a manual page, the
    # last two compressed.
    set(hirei_doc ${CMAKE_INSTALL_DATADIR}/doc/hirei)
    install(FILES ${hirei_packaging}/debian/copyright DESTINATION ${hirei_doc})
    find_program(GZIP gzip)
    if(GZIP)
        set(hirei_gzipped)
        foreach(pair "debian/changelog|${hirei_doc}" "hirei.1|${CMAKE_INSTALL_MANDIR}/man1")
            string(REPLACE "|" ";" pair "${pair}")
            list(GET pair 0 source)
            list(GET pair 1 destination)
            get_filename_component(name ${source} NAME)
            set(gz ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}.gz)
            add_custom_command(OUTPUT ${gz}
                               COMMAND ${CMAKE_COMMAND} -E copy ${hirei_versioned}/${source}
                                       ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}
                               COMMAND ${GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}
                               DEPENDS ${hirei_versioned}/${source}
                               VERBATIM)
            install(FILES ${gz} DESTINATION ${destination})
            list(APPEND hirei_gzipped ${gz})
        endforeach()
        add_custom_target(hirei_docs ALL DEPENDS ${hirei_gzipped})
    endif()

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME hirei)
    set(HIREI_MAINTAINER "The hirei developers <hirei@users.noreply.github.com>"
        CACHE STRING "Maintainer of the Debian package, as Name <address>")
    set(CPACK_PACKAGE_CONTACT "${HIREI_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HIREI_MAINTAINER}")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
        "drill game on direct and inverse proportion (比例・反比例ゲーム)")
    # Debian's tools show the description in 80 columns.
    string(CONCAT CPACK_PACKAGE_DESCRIPTION
           "A drill game for first-year middle-school mathematics with a Japanese\n"
           "user interface. Each question shows a table of five x values and the\n"
           "matching y values; the pupil decides whether y is proportional or\n"
           "inversely proportional to x, then types the constant of the formula.\n"
           "Installed, it keeps the Best 5 of each x range for each user.")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    # The libraries come from the binary itself (Debian's libqt6gui6 carries the X11 platform
    # plugin too); what it only loads at run time is named here: the Japanese gothic font and
    # Qt's Japanese button texts.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
    # The event sound needs a driver for the desktop's sound server and a theme with "bell";
    # without them the X bell rings.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, sound-theme-freedesktop")
    include(CPack)
endif()
