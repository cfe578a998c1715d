# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The browser build: the page puts the stored ranking file and the font into the program's files
# before main (packaging/web/page.js), and Qt's Japanese button texts come in the program's
# resources, where qt.conf points Qt's folders.
set_target_properties(hirei PROPERTIES QT_WASM_EXTRA_EXPORTED_METHODS
                                       "FS,ENV,ccall,addRunDependency,removeRunDependency")
set(hirei_web ${CMAKE_CURRENT_LIST_DIR})
set_source_files_properties(${hirei_web}/qt.conf PROPERTIES QT_RESOURCE_ALIAS qt.conf)
qt_add_resources(hirei hirei_qt_conf PREFIX /qt/etc FILES ${hirei_web}/qt.conf)
set(hirei_qtbase_ja ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm)
set_source_files_properties(${hirei_qtbase_ja} PROPERTIES QT_RESOURCE_ALIAS qtbase_ja.qm)
qt_add_resources(hirei hirei_translations PREFIX /qt/translations FILES ${hirei_qtbase_ja})
