# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# What goes beside hirei.exe in a cross build, where no windeployqt runs: the Qt libraries and
# plugins the game loads, the compiler's runtime, Qt's Japanese button texts, a qt.conf that makes
# the folder Qt's prefix wherever it is copied, and the licences. Included by install.cmake.
set(hirei_windows ${CMAKE_CURRENT_LIST_DIR})

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(FILES $<TARGET_FILE:Qt6::QICOPlugin> DESTINATION imageformats)

# mingw-w64's C++ runtime, exception unwinder and threads, from the compiler that built the game.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()

install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm DESTINATION translations)
install(FILES ${hirei_windows}/qt.conf DESTINATION .)
