# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# hirei.exe's Windows resources: the icon, drawn from packaging/hirei.svg at build time, the
# version and the manifest. Included by the top-level CMakeLists.txt on Windows.
set(hirei_windows ${CMAKE_CURRENT_LIST_DIR})
set(hirei_svg ${hirei_windows}/../hirei.svg)
set(hirei_ico ${CMAKE_CURRENT_BINARY_DIR}/hirei.ico)

# Explorer asks for these sizes at the usual scale factors; 256 is kept as PNG inside the icon,
# the others as bitmaps, which every version of Windows reads. Drawing it needs rsvg-convert and
# icotool (Debian's librsvg2-bin and icoutils); without them hirei.exe has Windows' default icon.
find_program(RSVG_CONVERT rsvg-convert)
find_program(ICOTOOL icotool)
set(hirei_icon_resource "")
set(hirei_rc_depends)
if(RSVG_CONVERT AND ICOTOOL)
    set(hirei_render_sizes)
    set(hirei_icotool_args)
    foreach(size 16 20 24 32 40 48 64 256)
        set(png ico/${size}.png)
        list(APPEND hirei_render_sizes COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
             ${hirei_svg})
        if(size EQUAL 256)
            list(APPEND hirei_icotool_args -r)
        endif()
        list(APPEND hirei_icotool_args ${png})
    endforeach()
    add_custom_command(OUTPUT ${hirei_ico}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ico
                       ${hirei_render_sizes}
                       COMMAND ${ICOTOOL} -c -o ${hirei_ico} ${hirei_icotool_args}
                       DEPENDS ${hirei_svg}
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       VERBATIM)
    set(hirei_icon_resource "IDI_ICON1 ICON \"${hirei_ico}\"")
    list(APPEND hirei_rc_depends ${hirei_ico})
else()
    message(WARNING "rsvg-convert or icotool not found: hirei.exe gets no icon of its own")
endif()

set(hirei_manifest ${CMAKE_CURRENT_BINARY_DIR}/hirei.exe.manifest)
configure_file(${hirei_windows}/hirei.exe.manifest ${hirei_manifest} @ONLY)
configure_file(${hirei_windows}/hirei.rc.in ${CMAKE_CURRENT_BINARY_DIR}/hirei.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/hirei.rc PROPERTIES
                            OBJECT_DEPENDS "${hirei_rc_depends};${hirei_manifest}")
target_sources(hirei PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/hirei.rc)
