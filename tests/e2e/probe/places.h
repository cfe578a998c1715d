// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

class QWidget;

// Where the program's controls are, read from its widgets, for the end-to-end tests: one line
//   WINDOW_ID WINDOW_NAME KIND NAME X Y WIDTH HEIGHT shown|hidden ON_TOP
// for each window's client area (KIND "client", NAME "client"; the central widget of a main
// window, else the window), each named widget ("widget"), each menu's title in a menu bar
// ("menu", named as the menu) and each item of a menu ("item", separators left out, in their
// order). WINDOW_ID is the window system's id of the window ("-" for none), names are object
// names ("-" for none). X and Y count from the top left corner of the client area, the client
// area's own from the window's; all in the screen's pixels. ON_TOP, for a widget, is the name of
// the widget that a click on its middle would reach: its own or a child's, or another one's that
// lies over it ("-" for an unnamed one or for what is not a widget).
QStringList windowPlaces(QWidget* window);

// The lines of the windows on the screen and of the menus, shown or not.
QStringList controlPlaces();
