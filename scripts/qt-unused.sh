# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Sourced by windows-build and web-build: the parts of Qt that neither the game nor its tests use,
# left out of the cross-built Qts. Together they were a tenth of the Windows Qt's compile time;
# each is a feature whose absence Qt's own sources allow for (the item views are not: Qt 6.4's
# styles fail to compile without them, and the Windows style includes the input dialog).
qt_unused_features=(
    -DFEATURE_graphicsview=OFF -DFEATURE_gestures=OFF -DFEATURE_style_stylesheet=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_wizard=OFF -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
    -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_splashscreen=OFF -DFEATURE_toolbox=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_undoview=OFF -DFEATURE_undocommand=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_pdf=OFF
    -DFEATURE_movie=OFF
)
